#include "game/core/battle_round_driver.h"

namespace Core
{

void BattleRoundDriver::ShowBanner()
{
    CancelInvoke(_banner);
    _banner = Invoke(
        bannerTime,
        [this]
        {
            _banner = 0;
            EndRoundBanner();
        },
        Engine::TimeMode::Unscaled);
}

void BattleRoundDriver::CancelBanner()
{
    CancelInvoke(_banner);
    _banner = 0;
    CancelRoundBanner();
}

} // namespace Core
