#include "game/gameplay/round_spawn_behavior.h"

#include "engine/core/scene_object.h"
#include "game/gameplay/battlefield_spawn.h"
#include "game/gameplay/gameplay_minion.h"
#include "game/gameplay/gameplay_tower.h"

#include <algorithm>

namespace Gameplay
{

void RoundSpawnBehavior::OnEnable()
{
    _deadIdx.clear();
    for (size_t i = 0; i < spawnList.size(); ++i)
    {
        _deadIdx.push_back(static_cast<int32_t>(i));
    }
    minionList.clear();
}

void RoundSpawnBehavior::RunRoundBehavior()
{
    for (size_t i = 0; i < spawnList.size(); ++i)
    {
        const auto slot = static_cast<int32_t>(i);
        const auto dead = std::find(_deadIdx.begin(), _deadIdx.end(), slot);
        if (dead == _deadIdx.end())
        {
            continue;
        }
        Engine::SceneObject* object = SpawnFromPool(spawnList[i].Get(), GetTransform().Position());
        auto* guard = object != nullptr ? object->GetComponent<GameplayMinion>() : nullptr;
        if (guard == nullptr)
        {
            continue;
        }
        guard->guardParent = this;
        guard->guardIdx = slot;
        guard->guardPosition = i < spawnPos.size() && spawnPos[i] ? spawnPos[i]->GetTransform().Position()
                                                                  : Engine::Vector2::Zero();
        if (towerConfig && towerConfig->isActive)
        {
            guard->ActiveMinion();
        }
        _deadIdx.erase(dead);
        minionList.emplace_back(guard);
    }
}

void RoundSpawnBehavior::OnMinionDie(int32_t idx)
{
    _deadIdx.push_back(idx);
    const auto guard = std::find_if(minionList.begin(), minionList.end(),
                                    [idx](const Engine::Ref<GameplayMinion>& listed)
                                    { return listed && listed->guardIdx == idx; });
    if (guard != minionList.end())
    {
        minionList.erase(guard);
    }
}

} // namespace Gameplay
