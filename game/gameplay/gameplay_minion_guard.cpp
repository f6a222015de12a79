#include "game/gameplay/gameplay_minion.h"
#include "game/gameplay/gameplay_tower.h"
#include "game/gameplay/round_spawn_behavior.h"

namespace Gameplay
{

void GameplayMinion::ActiveGroup(GameplayUnit* attackerConfig)
{
    RoundSpawnBehavior* spawner = guardParent.Get();
    if (spawner == nullptr)
    {
        return;
    }
    if (spawner->towerConfig)
    {
        spawner->towerConfig->ActiveTower();
    }
    for (const Engine::Ref<GameplayMinion>& guard : spawner->minionList)
    {
        if (!guard)
        {
            continue;
        }
        const GameplayUnit* target = guard->moveTarget.Get();
        if (target != nullptr && target->GetSceneObject().ActiveInHierarchy() && target->hp > 0 &&
            !target->isDead)
        {
            continue;
        }
        guard->moveTarget = attackerConfig;
        guard->ActiveMinion();
    }
}

} // namespace Gameplay
