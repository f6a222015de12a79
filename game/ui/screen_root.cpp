#include "game/ui/screen_root.h"

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace UI
{

void ShowScreenRoot(Engine::Component& screen, bool shown)
{
    if (Engine::SceneObject* root = screen.GetSceneObject().FindChild(SCREEN_ROOT_NAME))
    {
        root->SetActive(shown);
    }
}

} // namespace UI
