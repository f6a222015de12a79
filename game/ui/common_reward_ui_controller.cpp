#include "game/ui/common_reward_ui_controller.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/ui/common_reward_ui_view.h"
#include "game/ui/reward_info_ui.h"

namespace UI
{

void CommonRewardUIController::InitUI(const ProjectTarn::RewardInfo& rewardInfo)
{
    Engine::Log::Message("Open");
    if (_view)
    {
        _view->Show();
    }
    if (rewardInfo.Gold != 0)
    {
        GenerateUI("gold", rewardInfo.Gold);
    }
    if (rewardInfo.Stone != 0)
    {
        GenerateUI("stone", rewardInfo.Stone);
    }
}

void CommonRewardUIController::GenerateUI(const std::string& id, int32_t amount)
{
    if (!RewardPrefab)
    {
        return;
    }
    Engine::SceneObject& line = Engine::SceneObject::Instantiate(*RewardPrefab, Engine::Vector2{}, 0.0f);
    if (auto* info = line.GetComponent<RewardInfoUI>())
    {
        info->Set(id, amount);
    }
    line.SetParent(RewardManagerTran.Get(), false);
}

void CommonRewardUIController::DeleteAllRewardUIs()
{
    if (!RewardManagerTran)
    {
        return;
    }
    for (Engine::SceneObject* node : RewardManagerTran->Descendants(false))
    {
        Engine::Destroy(*node);
    }
}

} // namespace UI
