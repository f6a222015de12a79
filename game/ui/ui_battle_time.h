#pragma once

#include "engine/core/ref.h"
#include "game/core/round_countdown.h"

namespace Engine
{
class Animator;
class Label;
class SceneObject;
} // namespace Engine

namespace UI
{

/// The round timer of the battle screen: a deploy phase, then a battle phase, each a countdown of whole
/// seconds on scaled time (`Core::RoundCountdown`), shown in `timeText` with the animator states
/// "Freeze" when a phase starts and "Warning" in each of its last ten seconds. It also offers to
/// abandon the battle.
class UIBattleTime : public Engine::ComponentBase<UIBattleTime, Core::RoundCountdown<UIBattleTime>>
{
public:
    /// The timer's root.
    Engine::Ref<Engine::SceneObject> root;
    /// Seconds left.
    Engine::Ref<Engine::Label> timeText;
    /// The world's name and the level being played out of the world's levels ("3 / 10"), written by
    /// the stage screen.
    Engine::Ref<Engine::Label> worldText;
    Engine::Ref<Engine::Label> levelText;
    /// The name of the phase being timed, and the hint shown while the player may summon.
    Engine::Ref<Engine::Label> phaseText;
    Engine::Ref<Engine::SceneObject> deployHint;

    /// Starts the deploy phase of a round and shows the timer.
    void Show();
    /// Hides and resets the timer.
    void Hide();
    /// The abandon button's handler: stops the countdown, reloads the level and leaves the battle (the
    /// run can still be continued from the stage screen).
    void Abandon();

    void Awake() override;

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        fields.Field("root", &UIBattleTime::root);
        fields.template Field<int32_t>("deployTime", &UIBattleTime::deployTime);
        fields.template Field<int32_t>("battleTime", &UIBattleTime::battleTime);
        fields.Field("timeText", &UIBattleTime::timeText);
        fields.Field("worldText", &UIBattleTime::worldText);
        fields.Field("levelText", &UIBattleTime::levelText);
        fields.Field("phaseText", &UIBattleTime::phaseText);
        fields.Field("deployHint", &UIBattleTime::deployHint);
        fields.Handler("Abandon", &UIBattleTime::Abandon);
    }

    /// The animator states of a phase's start and of each of its last seconds.
    static constexpr const char* FREEZE_STATE = "Freeze";
    static constexpr const char* WARNING_STATE = "Warning";
    /// From this many seconds left on, each second plays the warning.
    static constexpr float WARNING_SECONDS = 10.0f;

private:
    friend class Core::RoundCountdown<UIBattleTime>;

    void OnTimerStarted();
    void OnTimeStep();
    void ShowSeconds();
    void ShowPhase();

    Engine::Ref<Engine::Animator> _animator;
};

} // namespace UI
