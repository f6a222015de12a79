#pragma once

#include "engine/core/component.h"
#include "game/gameplay/gameplay_minion.h"

namespace Gameplay
{

/// While its object is active, the cards of minions of `minionType` cost 1 less.
class CostSaveBehavior : public Engine::ComponentBase<CostSaveBehavior>
{
public:
    MinionType minionType = MinionType::None;
};

} // namespace Gameplay
