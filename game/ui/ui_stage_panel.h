#pragma once

#include "game/core/common/singleton.h"

#include <cstdint>

namespace UI
{

/// The stage screen, from which runs start.
class UIStagePanel : public Engine::ComponentBase<UIStagePanel, Core::Singleton<UIStagePanel>>
{
public:
    /// Daily reward videos watched on the day `lastAdDailRewardDate`; saved.
    int32_t adDailyRewardUsedCount = 0;
    /// Day of the year of the last daily reward video; saved.
    int32_t lastAdDailRewardDate = 0;
    /// Videos allowed per day (set-up); see `DailyAdAllowance`.
    int32_t adDailyRewardMaxCount = 0;

    /// Refreshes, then shows the screen.
    void Show();
    void Hide();
    /// Redraws the level, world and buttons.
    void RefreshPanel();

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        fields.Field("adDailyRewardMaxCount", &UIStagePanel::adDailyRewardMaxCount);
    }
};

} // namespace UI
