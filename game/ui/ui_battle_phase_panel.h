#pragma once

#include "game/core/common/singleton.h"

namespace UI
{

/// The round banner: opens while the field stands still and, when it closes, sets the time scale back
/// to 1 and announces the round.
class UIBattlePhasePanel
    : public Engine::ComponentBase<UIBattlePhasePanel, Core::Singleton<UIBattlePhasePanel>>
{
public:
    /// Opens the banner of the round that `BattleManager` has just begun.
    void Show();
};

} // namespace UI
