#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/gameplay/area_targets.h"

namespace Gameplay
{

class GameplayMinion;
class GameplayUnit;

/// A minion's sight: the objects inside its area, of which the nearest unit becomes the unit it walks
/// to. A guard that sees a unit while its tower is awake alarms its squad.
class SightBehavior : public Engine::ComponentBase<SightBehavior>
{
public:
    /// The minion served (set-up).
    Engine::Ref<GameplayMinion> minionConfig;
    /// Objects inside the area, in order of entry. Kept across respawns.
    AreaTargets targetList;

    /// Re-chooses the owner's move target: the nearest listed object that carries a unit.
    void SetNearestTarget();

    void OnEnable() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnTriggerExit2D(Engine::Collider2D& other) override;

private:
    void Follow(GameplayUnit& unit);

    bool _ignoreMinion = false;
};

} // namespace Gameplay
