#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Gameplay
{

class GameplayUnit;

/// Heals its unit to full at the start of every round.
class RoundRecoverBehavior : public Engine::ComponentBase<RoundRecoverBehavior>
{
public:
    /// The unit healed (set-up).
    Engine::Ref<GameplayUnit> unitConfig;

    /// The unit's hit points back to its full hit points.
    void Recover();
};

} // namespace Gameplay
