#pragma once

#include "engine/core/ref.h"
#include "game/core/common/singleton.h"

namespace Engine
{
class Label;
}

namespace UI
{

/// The round timer of the battle screen: a deploy phase, then a battle phase, each a countdown of whole
/// seconds on scaled time.
class UIBattleTime : public Engine::ComponentBase<UIBattleTime, Core::Singleton<UIBattleTime>>
{
public:
    /// The world's name and the level being played out of the world's levels ("3 / 10"), written by
    /// the stage screen.
    Engine::Ref<Engine::Label> worldText;
    Engine::Ref<Engine::Label> levelText;

    /// Starts the deploy phase of a round and shows the timer.
    void Show();
    /// Hides and resets the timer.
    void Hide();
    /// Stops the countdown where it is (the battle is decided).
    void EndTimer();
};

} // namespace UI
