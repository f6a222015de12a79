#pragma once

#include "engine/core/time.h"
#include "game/core/battle_manager.h"
#include "game/core/common/singleton.h"

#include <cstdint>

namespace Core
{

/// The phase a round's countdown is timing.
enum class TimePhase : int32_t
{
    None = 0,
    Deploy = 1,
    Battle = 2,
};

/// Ends the round banner: the time scale goes back to 1, then "Message_Game_Next_Round" announces the
/// round (so that whoever freezes the field on that message keeps it frozen).
void EndRoundBanner();
/// Drops the round banner of a battle that ended while it stood: the banner's hold on the field lets
/// go and no round is announced.
void CancelRoundBanner();

/// The round timer's countdown: a deploy phase, then a battle phase, each a whole number of seconds
/// counted on scaled time, so that it stands still while the time scale is 0. The end of the deploy
/// phase spends the round's remaining budget and starts the next round at once when no `Player`
/// minion is on the field; the end of the battle phase starts the next round.
///
/// The battle screen's timer and the headless round driver both keep this one time: derive as
/// `class X : public Engine::ComponentBase<X, Core::RoundCountdown<X>>`. X may define
/// `OnTimerStarted()` (a phase's countdown began) and `OnTimeStep()` (a second passed), which see
/// `_timer`, to show them.
template <class Derived> class RoundCountdown : public Singleton<Derived>
{
public:
    using TimePhase = Core::TimePhase;

    /// Lengths of the deploy and battle phases, in whole seconds (set-up).
    int32_t deployTime = 10;
    int32_t battleTime = 30;
    /// The countdown is running.
    bool run = false;
    /// Phase being timed.
    TimePhase currentPhase = TimePhase::None;

    /// Starts the deploy phase of a new round.
    void Show()
    {
        run = false;
        _runTimer = 0.0f;
        currentPhase = TimePhase::Deploy;
        StartTimer(deployTime);
    }

    /// Stops and resets the countdown.
    void Hide()
    {
        run = false;
        _runTimer = 0.0f;
        currentPhase = TimePhase::None;
    }

    /// Stops the countdown where it is (the battle is decided).
    void EndTimer()
    {
        run = false;
        _runTimer = 0.0f;
    }

    /// Counts `time` seconds down from now.
    void StartTimer(int32_t time)
    {
        _timer = static_cast<float>(time);
        static_cast<Derived&>(*this).OnTimerStarted();
        run = true;
        _runTimer = 0.0f;
    }

    void StartDeployPhase()
    {
        currentPhase = TimePhase::Deploy;
        StartTimer(deployTime);
    }

    /// Starts the battle phase: nothing more can be summoned this round, and a field without a
    /// `Player` minion ends the round at once.
    void StartBattlePhase()
    {
        currentPhase = TimePhase::Battle;
        StartTimer(battleTime);
        BattleManager* battle = BattleManager::Instance();
        if (battle == nullptr)
        {
            return;
        }
        battle->ChangeCost(battle->RemainingCost());
        if (!BattleManager::AnyPlayerMinionOnTheField())
        {
            battle->NextRound();
        }
    }

    /// One second of the countdown; at 0 the phase hands over.
    void TimeStep()
    {
        _timer -= 1.0f;
        static_cast<Derived&>(*this).OnTimeStep();
        if (_timer > 0.0f)
        {
            return;
        }
        run = false;
        _timer = 0.0f;
        _runTimer = 0.0f;
        if (currentPhase == TimePhase::Battle)
        {
            if (BattleManager* battle = BattleManager::Instance())
            {
                battle->NextRound();
            }
        }
        else if (currentPhase == TimePhase::Deploy)
        {
            StartBattlePhase();
        }
    }

    /// Seconds left in the current phase.
    float SecondsLeft() const { return _timer; }

    void Update() override
    {
        if (!run)
        {
            return;
        }
        _runTimer += Engine::Time::DeltaTime();
        if (_runTimer >= 1.0f)
        {
            // Any excess over a whole second is dropped.
            _runTimer = 0.0f;
            TimeStep();
        }
    }

protected:
    /// Hooks for the derived class; nothing to show here.
    void OnTimerStarted() {}
    void OnTimeStep() {}

    /// Seconds left in the current phase.
    float _timer = 0.0f;
    /// Time gathered toward the next whole second.
    float _runTimer = 0.0f;
};

} // namespace Core
