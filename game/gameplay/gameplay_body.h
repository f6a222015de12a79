#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Gameplay
{

class GameplayUnit;

/// Marks a unit's hittable body (usually a child object): projectiles and the unit info panel find the
/// unit through it.
class GameplayBody : public Engine::ComponentBase<GameplayBody>
{
public:
    /// The unit this body belongs to.
    Engine::Ref<GameplayUnit> unitConfig;
};

} // namespace Gameplay
