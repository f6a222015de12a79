#pragma once

#include "engine/core/routine.h"
#include "game/core/round_countdown.h"

namespace Core
{

/// Keeps a battle's time in a scene without the battle screens (`Content::GameScene` built without
/// them): the round banner, which stands for `bannerTime` seconds of unscaled time while the field is
/// frozen, and the round timer's countdown (`RoundCountdown`), exactly as the screens keep them.
class BattleRoundDriver : public Engine::ComponentBase<BattleRoundDriver, RoundCountdown<BattleRoundDriver>>
{
public:
    /// Seconds of unscaled time the round banner stands (set-up; the screens' banner lasts as long as
    /// its animation).
    float bannerTime = 1.5f;

    /// Opens the round banner; when it ends the time scale is 1 and "Message_Game_Next_Round" is sent.
    void ShowBanner();
    /// Drops a banner still standing; its round is not announced.
    void CancelBanner();

private:
    Engine::ScheduledCallId _banner = 0;
};

} // namespace Core
