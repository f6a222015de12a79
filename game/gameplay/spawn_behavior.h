#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <vector>

namespace Gameplay
{

class GameplayMinion;

/// A minion that releases others: every `spawnInterval` seconds one minion of each template of
/// `spawnList` appears at its post, with the owner's stars, and starts at once.
class SpawnBehavior : public Engine::ComponentBase<SpawnBehavior>
{
public:
    /// The minion served (set-up).
    Engine::Ref<GameplayMinion> minionConfig;
    /// Minion templates, one per slot.
    std::vector<Engine::Ref<Engine::SceneObject>> spawnList;
    /// Where each slot's minion appears.
    std::vector<Engine::Ref<Engine::SceneObject>> spawnPos;
    float spawnInterval = 1.0f;

    /// Releases one minion per slot now, whether or not the owner is active.
    void Spawn();

    void OnEnable() override { _timer = 0.0f; }
    void Update() override;

private:
    float _timer = 0.0f;
};

} // namespace Gameplay
