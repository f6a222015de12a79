#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/ui/reward_info.h"

#include <cstdint>
#include <string>

namespace Engine
{
class SceneObject;
}

namespace UI
{

class CommonRewardUIView;

/// The common reward popup: one line per reward kind, copied from the reward line template.
class CommonRewardUIController final : public Engine::ComponentBase<CommonRewardUIController>
{
public:
    /// Template of one reward line; carries a `RewardInfoUI`.
    Engine::Ref<Engine::SceneObject> RewardPrefab;
    /// Parent of the reward lines.
    Engine::Ref<Engine::SceneObject> RewardManagerTran;

    /// Shows the view with a gold line (when `Gold` is not 0), then a stone line (when `Stone` is not 0).
    void InitUI(const ProjectTarn::RewardInfo& rewardInfo);
    /// Adds a reward line showing `amount`.
    void GenerateUI(const std::string& id, int32_t amount);
    /// Destroys every active node below the lines' parent, not the parent itself.
    void DeleteAllRewardUIs();

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        fields.Field("_view", &CommonRewardUIController::_view);
        fields.Template("RewardPrefab", &CommonRewardUIController::RewardPrefab);
        fields.Field("RewardManagerTran", &CommonRewardUIController::RewardManagerTran);
    }

private:
    Engine::Ref<CommonRewardUIView> _view;
};

} // namespace UI
