#include "game/ui/popup_manager.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace UI
{

Engine::SceneObject* PopupManager::GetPopupUI(PopupUI popupUI) const
{
    return popupUI == PopupUI::CommonReward ? _commonReward.Get() : nullptr;
}

void PopupManager::Awake()
{
    if (s_instance && s_instance.Get() != this)
    {
        Engine::Destroy(GetSceneObject());
        return;
    }
    s_instance = this;
}

void PopupManager::OnDestroy()
{
    if (s_instance.Get() == this)
    {
        s_instance.Reset();
    }
}

} // namespace UI
