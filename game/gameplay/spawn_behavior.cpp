#include "game/gameplay/spawn_behavior.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/gameplay/battlefield_spawn.h"
#include "game/gameplay/gameplay_minion.h"

#include <algorithm>

namespace Gameplay
{

void SpawnBehavior::Update()
{
    _timer += Engine::Time::DeltaTime();
    if (_timer >= spawnInterval)
    {
        Spawn();
        _timer = 0.0f;
    }
}

void SpawnBehavior::Spawn()
{
    const size_t slots = std::min(spawnList.size(), spawnPos.size());
    for (size_t i = 0; i < slots; ++i)
    {
        if (!spawnPos[i])
        {
            continue;
        }
        Engine::SceneObject* object =
            SpawnFromPool(spawnList[i].Get(), spawnPos[i]->GetTransform().Position());
        auto* minion = object != nullptr ? object->GetComponent<GameplayMinion>() : nullptr;
        if (minion == nullptr)
        {
            continue;
        }
        minion->currentStars = minionConfig ? minionConfig->currentStars : 0;
        minion->RefreshHpAndAtk();
        minion->ActiveMinion();
    }
}

} // namespace Gameplay
