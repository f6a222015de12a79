#include "game/ui/common_reward.h"

#include "engine/core/scene_object.h"
#include "game/ui/common_reward_ui_controller.h"
#include "game/ui/popup_manager.h"
#include "game/ui/popup_ui_controller.h"

namespace UI
{

CommonReward& CommonReward::Instance()
{
    static CommonReward s_instance;
    return s_instance;
}

void CommonReward::CallCommonReward(const ProjectTarn::RewardInfo& rewardInfo)
{
    PopupUIController* popups = PopupUIController::Instance();
    const PopupManager* manager = PopupManager::Instance();
    const Engine::SceneObject* popupTemplate =
        manager != nullptr ? manager->GetPopupUI(PopupManager::PopupUI::CommonReward) : nullptr;
    if (popups == nullptr || popupTemplate == nullptr)
    {
        return;
    }
    Engine::SceneObject& popup = popups->CreateAndOpenObject(*popupTemplate, true, true);
    if (auto* controller = popup.GetComponent<CommonRewardUIController>())
    {
        controller->InitUI(rewardInfo);
    }
}

} // namespace UI
