#include "game/ui/ui_human_image.h"

#include "engine/core/scene_object.h"
#include "runtime/random.h"

#include <vector>

namespace UI
{

void UIHumanImage::Start()
{
    const std::vector<Engine::SceneObject*> looks = GetSceneObject().Descendants(true);
    if (looks.empty())
    {
        return;
    }
    for (Engine::SceneObject* look : looks)
    {
        look->SetActive(false);
    }
    looks[static_cast<size_t>(Runtime::GameRandom().Range(0, static_cast<int32_t>(looks.size())))]->SetActive(
        true);
}

} // namespace UI
