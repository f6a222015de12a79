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

    /// Re-evaluates the price and buttons against the player's gold.
    void RefreshBtn();
};

} // namespace UI
