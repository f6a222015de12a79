#pragma once

#include "game/ui/reward_info.h"

namespace UI
{

/// Opens the common reward popup: one instance, made on first use, for as long as the app runs. No
/// screen of the game opens it; it is a facility for callers.
class CommonReward
{
public:
    static CommonReward& Instance();

    /// Opens a copy of the registered popup manager's reward popup on the registered popup controller,
    /// closed by a click on the cover and destroyed when it closes, showing `rewardInfo`: the gold line
    /// first, then the stone line, each only when its amount is not 0. Nothing happens without a
    /// controller, a manager or its template.
    void CallCommonReward(const ProjectTarn::RewardInfo& rewardInfo);

private:
    CommonReward() = default;
};

} // namespace UI
