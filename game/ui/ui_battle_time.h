#pragma once

#include "game/core/common/singleton.h"

namespace UI
{

/// The round timer of the battle screen: a deploy phase, then a battle phase, each a countdown of whole
/// seconds on scaled time.
class UIBattleTime : public Engine::ComponentBase<UIBattleTime, Core::Singleton<UIBattleTime>>
{
public:
    /// Starts the deploy phase of a round and shows the timer.
    void Show();
    /// Hides and resets the timer.
    void Hide();
    /// Stops the countdown where it is (the battle is decided).
    void EndTimer();
};

} // namespace UI
