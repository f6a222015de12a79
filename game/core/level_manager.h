#pragma once

#include "engine/core/ref.h"
#include "game/core/common/singleton.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Core
{

/// The player's place in the sequence of levels, the level maps, and the enemy's strength per level.
class LevelManager : public Engine::ComponentBase<LevelManager, Singleton<LevelManager>>
{
public:
    /// The resource folder of the level maps, in level order.
    static constexpr std::string_view LEVEL_FOLDER = "Prefabs/World/Levels";

    /// Level index of the next or current battle; saved.
    int32_t currentLevel = 0;
    /// First level of the world the player has reached; saved.
    int32_t savePoint = 0;
    /// Per level index: multiplier of the base hit points and attack of every enemy unit.
    std::vector<float> levelBoostList;
    /// Every level map, in catalogue order; the position is the level index.
    std::vector<Engine::Ref<Engine::SceneObject>> levelList;
    /// The first level index of each world, ascending (set-up).
    std::vector<int32_t> savePointLevelIdxList;
    /// Level indexes whose first win unlocks a minion (set-up).
    std::vector<int32_t> unlockMinionLevelIdxList;
    /// The minion unlocked by the level at the same position of `unlockMinionLevelIdxList` (set-up).
    std::vector<Engine::Ref<Engine::SceneObject>> unlockMinionPrefabList;
    /// Parent of the level map currently built.
    Engine::Ref<Engine::SceneObject> levelNode;

    /// The strength multiplier of `currentLevel`; 1 when the list has no entry for it.
    float CurrentLevelBoost() const;
    /// Fills `levelList` from `LEVEL_FOLDER`.
    void LoadLevelConfig();
    /// Replaces the map on the field with a fresh copy of level `idx` (modulo the number of levels):
    /// every tween stopped, the old map and every pooled object gone, the round's spent budget reset.
    void LoadLevel(int32_t idx);

    void Start() override { GetSceneObject().DontDestroyOnLoad(); }
};

} // namespace Core
