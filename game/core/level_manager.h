#pragma once

#include "engine/core/ref.h"
#include "game/core/common/singleton.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Core
{

/// A level's place in its world: the world (from 1), the stage inside it (from 1) and the number of
/// levels of that world (−1 for the last world, whose length is not known). All −1 for a level that no
/// world covers.
struct WorldStage
{
    int32_t world = -1;
    int32_t stage = -1;
    int32_t total = -1;

    bool operator==(const WorldStage&) const = default;
};

/// The player's place in the sequence of levels, the level maps, and the enemy's strength per level.
/// Levels are numbered from 0 in one sequence; a world is a run of levels beginning at a save point.
class LevelManager : public Engine::ComponentBase<LevelManager, Singleton<LevelManager>>
{
public:
    /// The resource folder of the level maps, in level order.
    static constexpr std::string_view LEVEL_FOLDER = "Prefabs/World/Levels";

    /// Level index of the next or current battle; saved.
    int32_t currentLevel = 0;
    /// First level of the world the player has reached; every new run starts here; saved.
    int32_t savePoint = 0;
    /// Per level index: multiplier of the base hit points and attack of every enemy unit (set-up).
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

    /// Fills `levelList` from `LEVEL_FOLDER`.
    void LoadLevelConfig();
    /// Replaces the map on the field with a fresh copy of level `idx` (modulo the number of levels):
    /// every tween stopped, the old map and every pooled object gone at once, the round's spent budget
    /// reset and redrawn, the stage screen redrawn.
    void LoadLevel(int32_t idx);
    /// The world, stage and world length of `level`.
    WorldStage GetWorldStageAndTotalLevels(int32_t level) const;

    /// The number of levels of the world of `level`: the world's length, and for the last world, whose
    /// length `GetWorldStageAndTotalLevels` leaves open, the levels from its start to the end of the
    /// list. −1 for a level that no world covers.
    int32_t WorldLevelCount(int32_t level) const;
    /// The number of levels of the game.
    int32_t LevelCount() const { return static_cast<int32_t>(levelList.size()); }
    /// Whether `level` is the first level of a world (one of `savePointLevelIdxList`).
    bool IsWorldStart(int32_t level) const;
    /// The strength multiplier of `currentLevel`; 1 when the list has no entry for it.
    float CurrentLevelBoost() const;
    /// An enemy unit's full hit points or attack from its base value at the current level: the level's
    /// boost, lessened by the player's weakening upgrades.
    int32_t EnemyMaxHp(int32_t baseMaxHp) const;
    int32_t EnemyAttack(int32_t baseAttack) const;

    /// The minion that winning `level` unlocks (the first entry of the unlock list for it), or null.
    Engine::SceneObject* MinionUnlockedBy(int32_t level) const;
    /// Gives the player `minionPrefab` unless it is owned already: it joins the owned minions, and the
    /// deck while the deck holds fewer than its limit. Whether it was new.
    static bool UnlockMinion(Engine::SceneObject* minionPrefab);
    /// Moves past the won `currentLevel`: to the next level, or back to the save point after the last
    /// level of the game; the save point follows when a new world is reached. Whether the win cleared
    /// a world (the new `currentLevel` is a world's first level).
    bool AdvanceAfterWin();

    void Start() override { GetSceneObject().DontDestroyOnLoad(); }

    /// The most minions a battle deck holds.
    static constexpr size_t MAX_DECK_SIZE = 4;
};

} // namespace Core
