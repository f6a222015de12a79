#include "game/core/level_manager.h"

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween_manager.h"
#include "game/core/battle_manager.h"
#include "game/core/common/object_pool.h"
#include "game/core/game_manager.h"
#include "game/core/upgrade_manager.h"
#include "game/ui/ui_stage_panel.h"
#include "runtime/game_math.h"

#include <algorithm>
#include <string>

namespace Core
{

void LevelManager::LoadLevelConfig()
{
    levelList.clear();
    for (auto* level : Engine::Resources::LoadAll<Engine::SceneObject>(std::string(LEVEL_FOLDER) + "/"))
    {
        levelList.emplace_back(level);
    }
}

void LevelManager::LoadLevel(int32_t idx)
{
    Engine::TweenManager::KillAll();
    if (levelNode)
    {
        levelNode->DestroyChildrenImmediate();
    }
    if (ObjectPool* pool = ObjectPool::Instance())
    {
        pool->ClearPool();
    }
    if (!levelList.empty() && levelNode)
    {
        const int32_t count = LevelCount();
        // Indexes beyond the list wrap around, negative ones too.
        const Engine::Ref<Engine::SceneObject>& level =
            levelList[static_cast<size_t>((idx % count + count) % count)];
        if (level)
        {
            Engine::SceneObject::Instantiate(*level, levelNode.Get());
        }
    }
    if (BattleManager* battle = BattleManager::Instance())
    {
        battle->usedCost = 0;
        battle->ChangeCost(0);
    }
    if (UI::UIStagePanel* stage = UI::UIStagePanel::Instance())
    {
        stage->RefreshPanel();
    }
}

WorldStage LevelManager::GetWorldStageAndTotalLevels(int32_t level) const
{
    if (savePointLevelIdxList.empty() || level < savePointLevelIdxList.front())
    {
        return {};
    }
    size_t world = 0;
    while (world + 1 < savePointLevelIdxList.size() && savePointLevelIdxList[world + 1] <= level)
    {
        ++world;
    }
    const int32_t start = savePointLevelIdxList[world];
    const int32_t total =
        world + 1 < savePointLevelIdxList.size() ? savePointLevelIdxList[world + 1] - start : -1;
    return {static_cast<int32_t>(world) + 1, level - start + 1, total};
}

int32_t LevelManager::WorldLevelCount(int32_t level) const
{
    const WorldStage place = GetWorldStageAndTotalLevels(level);
    if (place.world < 0 || place.total >= 0)
    {
        return place.total;
    }
    return std::max(0, LevelCount() - savePointLevelIdxList.back());
}

bool LevelManager::IsWorldStart(int32_t level) const
{
    return std::find(savePointLevelIdxList.begin(), savePointLevelIdxList.end(), level) !=
           savePointLevelIdxList.end();
}

float LevelManager::CurrentLevelBoost() const
{
    if (currentLevel < 0 || static_cast<size_t>(currentLevel) >= levelBoostList.size())
    {
        return 1.0f;
    }
    return levelBoostList[static_cast<size_t>(currentLevel)];
}

int32_t LevelManager::EnemyMaxHp(int32_t baseMaxHp) const
{
    return Runtime::MultiplyTruncate(
        CurrentLevelBoost() * UpgradeManager::InstanceOrDefault().EnemyMaxHpFactor(), baseMaxHp);
}

int32_t LevelManager::EnemyAttack(int32_t baseAttack) const
{
    return Runtime::MultiplyTruncate(
        CurrentLevelBoost() * UpgradeManager::InstanceOrDefault().EnemyAttackFactor(), baseAttack);
}

Engine::SceneObject* LevelManager::MinionUnlockedBy(int32_t level) const
{
    const size_t unlocks = std::min(unlockMinionLevelIdxList.size(), unlockMinionPrefabList.size());
    for (size_t i = 0; i < unlocks; ++i)
    {
        if (unlockMinionLevelIdxList[i] == level)
        {
            return unlockMinionPrefabList[i].Get();
        }
    }
    return nullptr;
}

bool LevelManager::UnlockMinion(Engine::SceneObject* minionPrefab)
{
    GameManager* game = GameManager::Instance();
    if (minionPrefab == nullptr || game == nullptr)
    {
        return false;
    }
    const auto owned = std::find_if(game->unlockedCardList.begin(), game->unlockedCardList.end(),
                                    [&](const Engine::Ref<Engine::SceneObject>& minion)
                                    { return minion && minion->Name() == minionPrefab->Name(); });
    if (owned != game->unlockedCardList.end())
    {
        return false;
    }
    game->unlockedCardList.emplace_back(minionPrefab);
    if (game->deckList.size() < MAX_DECK_SIZE)
    {
        game->deckList.emplace_back(minionPrefab);
    }
    return true;
}

bool LevelManager::AdvanceAfterWin()
{
    currentLevel = currentLevel + 1 == LevelCount() ? savePoint : currentLevel + 1;
    const bool worldCleared = IsWorldStart(currentLevel);
    // The save point only ever moves forward, and only onto a level that exists.
    if (worldCleared && currentLevel < LevelCount() && currentLevel > savePoint)
    {
        savePoint = currentLevel;
    }
    return worldCleared;
}

} // namespace Core
