#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <cstdint>
#include <vector>

namespace Gameplay
{

class GameplayMinion;
class GameplayTower;

/// A tower's guard squad: one guard per slot, each with its post. Guards that died are replaced at
/// the start of every round; they come out of the spawner and walk to their posts.
class RoundSpawnBehavior : public Engine::ComponentBase<RoundSpawnBehavior>
{
public:
    /// The tower the guards belong to (set-up).
    Engine::Ref<GameplayTower> towerConfig;
    /// One guard template per slot.
    std::vector<Engine::Ref<Engine::SceneObject>> spawnList;
    /// The post of each slot.
    std::vector<Engine::Ref<Engine::SceneObject>> spawnPos;
    /// Guards alive.
    std::vector<Engine::Ref<GameplayMinion>> minionList;

    /// Puts a new guard into every empty slot, in slot order; they are active if the tower is.
    void RunRoundBehavior();
    /// A guard of slot `idx` died: the slot is empty until the next round.
    void OnMinionDie(int32_t idx);
    /// The slots whose guard is missing, in the order they emptied.
    const std::vector<int32_t>& DeadSlots() const { return _deadIdx; }

    void OnEnable() override;

private:
    std::vector<int32_t> _deadIdx;
};

} // namespace Gameplay
