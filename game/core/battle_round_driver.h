#pragma once

#include "engine/core/routine.h"
#include "game/core/common/singleton.h"

#include <cstdint>

namespace Core
{

/// Keeps a battle's time while the battle screens are not in the scene (headless play, tests): the
/// round banner, which stands for `bannerTime` seconds of unscaled time while the field is frozen, and
/// the round timer's deploy and battle phases, whole-second countdowns on scaled time. It follows the
/// rules of those screens: the banner's end sets the time scale back to 1 and announces the round; the
/// end of the deploy phase spends the remaining budget and skips the battle phase when no `Player`
/// minion is on the field; the end of the battle phase starts the next round.
class BattleRoundDriver : public Engine::ComponentBase<BattleRoundDriver, Singleton<BattleRoundDriver>>
{
public:
    enum class TimePhase : int32_t
    {
        None = 0,
        Deploy = 1,
        Battle = 2,
    };

    /// Seconds of unscaled time the round banner stands (set-up).
    float bannerTime = 1.5f;
    /// Lengths of the deploy and battle phases, in whole seconds (set-up).
    int32_t deployTime = 10;
    int32_t battleTime = 30;
    /// The countdown is running.
    bool run = false;
    /// Phase being timed.
    TimePhase currentPhase = TimePhase::None;

    /// Opens the round banner; when it ends the time scale is 1 and "Message_Game_Next_Round" is sent.
    void ShowBanner();
    /// Starts the deploy phase of a new round.
    void Show();
    /// Stops and resets the countdown.
    void Hide();
    /// Stops the countdown where it is.
    void EndTimer();
    /// Seconds left in the current phase.
    float SecondsLeft() const { return _timer; }

    void Update() override;

private:
    void HideBanner();
    void StartTimer(int32_t time);
    void TimeStep();
    void StartBattlePhase();

    float _timer = 0.0f;
    float _runTimer = 0.0f;
    Engine::ScheduledCallId _banner = 0;
};

} // namespace Core
