#pragma once

#include "game/core/common/singleton.h"

#include <cstdint>

namespace UI
{

/// The summoning screen.
class UIGachaPanel : public Engine::ComponentBase<UIGachaPanel, Core::Singleton<UIGachaPanel>>
{
public:
    /// Summon videos watched on the day `lastAdGachaDate`; saved.
    int32_t adGachaUsedCount = 0;
    /// Day of the year of the last summon video; saved.
    int32_t lastAdGachaDate = 0;
    /// Videos allowed per day (set-up); see `DailyAdAllowance`.
    int32_t adGachaMaxCount = 0;

    /// Refreshes, then shows the screen; hides it (the navigation bar).
    void Show();
    void Hide();
    /// Re-evaluates the price and buttons against the player's gold.
    void RefreshBtn();

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        fields.Field("adGachaMaxCount", &UIGachaPanel::adGachaMaxCount);
    }
};

} // namespace UI
