#include "game/core/upgrade_manager.h"

#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"
#include "game/core/common/saturating.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/ui/ui_upgrade_panel.h"
#include "game/ui/upgrade_entry.h"
#include "runtime/random.h"

#include <algorithm>
#include <vector>

namespace Core
{

namespace
{

/// The level fields of the kinds 1 to 9, in kind order.
constexpr int32_t UpgradeManager::*UPGRADE_LEVELS[UpgradeManager::KIND_COUNT] = {
    &UpgradeManager::upgradeLevelMinionMaxHp,   &UpgradeManager::upgradeLevelMinionAtk,
    &UpgradeManager::upgradeLevelMinionDef,     &UpgradeManager::upgradeLevelMinionCritSummon,
    &UpgradeManager::upgradeLevelGold,          &UpgradeManager::upgradeLevelLegendTech,
    &UpgradeManager::upgradeLevelPlayerMaxCost, &UpgradeManager::upgradeLevelDeBuffMaxHp,
    &UpgradeManager::upgradeLevelDeBuffAtk,
};

/// The shake of a raised kind's entry on the upgrade screen.
constexpr Engine::ShakeDef ENTRY_SHAKE{0.4f, 1.0f, 10, 90.0f, true};

bool IsKind(int32_t upgradeIdx)
{
    return upgradeIdx >= 1 && upgradeIdx <= UpgradeManager::KIND_COUNT;
}

float WeakeningLeft(float amount, int32_t level)
{
    return std::max(0.0f, 1.0f - amount * static_cast<float>(level));
}

void ShakeEntry(int32_t upgradeIdx)
{
    UI::UIUpgradePanel* panel = UI::UIUpgradePanel::Instance();
    if (panel == nullptr || static_cast<size_t>(upgradeIdx) > panel->upgradeList.size())
    {
        return;
    }
    UI::UpgradeEntry* entry = panel->upgradeList[static_cast<size_t>(upgradeIdx - 1)].Get();
    if (entry == nullptr)
    {
        return;
    }
    const Engine::Ref<Engine::SceneObject> shaken(&entry->GetSceneObject());
    Engine::Tweens::ShakeScale(entry->GetSceneObject(), ENTRY_SHAKE)
        .OnComplete(
            [shaken]
            {
                if (shaken)
                {
                    shaken->GetTransform().SetLocalScale(1.0f);
                }
            });
}

} // namespace

int32_t UpgradeManager::MaxLevel() const
{
    const LevelManager& levels = LevelManager::InstanceOrDefault();
    return levels.savePoint + levels.GetWorldStageAndTotalLevels(levels.savePoint).total;
}

bool UpgradeManager::IsMaxLevel(int32_t upgradeIdx) const
{
    return IsKind(upgradeIdx) && Level(upgradeIdx) >= MaxLevel();
}

bool UpgradeManager::AllUpgradeIsMaxLevel() const
{
    for (int32_t kind = 1; kind <= KIND_COUNT; ++kind)
    {
        if (!IsMaxLevel(kind))
        {
            return false;
        }
    }
    return true;
}

void UpgradeManager::RandomUpgrade()
{
    std::vector<int32_t> open;
    for (int32_t kind = 1; kind <= KIND_COUNT; ++kind)
    {
        if (!IsMaxLevel(kind))
        {
            open.push_back(kind);
        }
    }
    if (open.empty())
    {
        return;
    }
    const int32_t drawn = Runtime::GameRandom().Range(0, static_cast<int32_t>(open.size()));
    UpgradeUpgrade(open[static_cast<size_t>(drawn)]);
}

void UpgradeManager::UpgradeUpgrade(int32_t upgradeIdx)
{
    if (IsKind(upgradeIdx))
    {
        int32_t& level = this->*UPGRADE_LEVELS[upgradeIdx - 1];
        level = SaturateToInt32(int64_t{level} + 1);
    }
    ShakeEntry(upgradeIdx);
    if (GameManager* game = GameManager::Instance())
    {
        game->SaveData();
    }
}

int32_t UpgradeManager::GetTotalUpgradeLevel() const
{
    int64_t total = 0;
    for (int32_t UpgradeManager::*level : UPGRADE_LEVELS)
    {
        total += this->*level;
    }
    return SaturateToInt32(total);
}

int32_t UpgradeManager::Level(int32_t upgradeIdx) const
{
    return IsKind(upgradeIdx) ? this->*UPGRADE_LEVELS[upgradeIdx - 1] : 0;
}

void UpgradeManager::SetLevel(int32_t upgradeIdx, int32_t level)
{
    if (IsKind(upgradeIdx))
    {
        this->*UPGRADE_LEVELS[upgradeIdx - 1] = level;
    }
}

float UpgradeManager::EnemyMaxHpFactor() const
{
    return WeakeningLeft(upgradePropDeBuffMaxHp, upgradeLevelDeBuffMaxHp);
}

float UpgradeManager::EnemyAttackFactor() const
{
    return WeakeningLeft(upgradePropDeBuffAtk, upgradeLevelDeBuffAtk);
}

} // namespace Core
