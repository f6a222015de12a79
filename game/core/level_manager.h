#pragma once

#include "engine/core/ref.h"
#include "game/core/singleton.h"

#include <cstdint>
#include <vector>

namespace Core
{

/// The player's place in the sequence of levels and the enemy's strength per level.
class LevelManager : public Engine::ComponentBase<LevelManager, Singleton<LevelManager>>
{
public:
    /// Level index of the next or current battle; saved.
    int32_t currentLevel = 0;
    /// First level of the world the player has reached; saved.
    int32_t savePoint = 0;
    /// Per level index: multiplier of the base hit points and attack of every enemy unit.
    std::vector<float> levelBoostList;
    /// Parent of the level map currently built.
    Engine::Ref<Engine::SceneObject> levelNode;

    /// The strength multiplier of `currentLevel`; 1 when the list has no entry for it.
    float CurrentLevelBoost() const;

    void Start() override { GetSceneObject().DontDestroyOnLoad(); }
};

} // namespace Core
