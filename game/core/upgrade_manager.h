#pragma once

#include "game/core/common/singleton.h"

#include <cstdint>

namespace Core
{

/// The set-up of the permanent upgrades: the price of a purchase and what one level of each kind is
/// worth.
struct UpgradeAmounts
{
    /// Gold price of one purchase (set-up).
    int32_t upgradeCost = 0;

    /// Minion hit points gained per level, as a share of their base.
    float upgradePropMinionMaxHp = 0.0f;
    /// Minion attack gained per level, as a share of their base.
    float upgradePropMinionAtk = 0.0f;
    /// Hit points taken off every enemy hit on a minion, per level.
    int32_t upgradePropMinionDef = 0;
    /// Chance per level, in ten-thousandths, that a summoned minion is doubled.
    int32_t upgradePropMinionCritSummon = 0;
    /// Result-screen gold gained per level, as a share.
    float upgradePropGold = 0.0f;
    /// Draw weight of legendary technologies gained per level, as a share.
    float upgradePropLegendTech = 0.0f;
    /// Budget added to every round per level.
    int32_t upgradePropPlayerMaxCost = 0;
    /// Enemy hit points taken off per level, as a share of their full hit points.
    float upgradePropDeBuffMaxHp = 0.0f;
    /// Enemy attack taken off per level, as a share.
    float upgradePropDeBuffAtk = 0.0f;
};

/// The permanent upgrades bought with gold: a level for each of nine kinds and what one level of each
/// is worth. A purchase raises one kind drawn at random among those below their cap; the cap of every
/// kind is the first level of the world after the save point's, so it rises as the player reaches new
/// worlds. Kinds are numbered 1 to 9 in the order of the fields below.
class UpgradeManager : public Engine::ComponentBase<UpgradeManager, Singleton<UpgradeManager>>,
                       public UpgradeAmounts
{
public:
    /// The number of kinds; kinds are 1 to `KIND_COUNT`.
    static constexpr int32_t KIND_COUNT = 9;

    /// Levels of the nine kinds, from 0; saved.
    int32_t upgradeLevelMinionMaxHp = 0;
    int32_t upgradeLevelMinionAtk = 0;
    int32_t upgradeLevelMinionDef = 0;
    int32_t upgradeLevelMinionCritSummon = 0;
    int32_t upgradeLevelGold = 0;
    int32_t upgradeLevelLegendTech = 0;
    int32_t upgradeLevelPlayerMaxCost = 0;
    int32_t upgradeLevelDeBuffMaxHp = 0;
    int32_t upgradeLevelDeBuffAtk = 0;

    /// The level from which every kind is capped: the first level of the world after the save
    /// point's (the save point − 1 in the last world, whose length is not known).
    int32_t MaxLevel() const;
    /// Whether kind `upgradeIdx` has reached its cap; false for an index outside 1 to 9.
    bool IsMaxLevel(int32_t upgradeIdx) const;
    /// Whether all nine kinds are capped.
    bool AllUpgradeIsMaxLevel() const;
    /// Raises one uncapped kind, drawn uniformly from the game's random source; nothing when all are
    /// capped.
    void RandomUpgrade();
    /// Raises kind `upgradeIdx` by one level (an index outside 1 to 9 changes nothing), shakes its
    /// entry on the upgrade screen and saves.
    void UpgradeUpgrade(int32_t upgradeIdx);
    /// The sum of the nine levels.
    int32_t GetTotalUpgradeLevel() const;
    /// The level of kind `upgradeIdx`; 0 outside 1 to 9.
    int32_t Level(int32_t upgradeIdx) const;
    /// Sets the level of kind `upgradeIdx` (nothing outside 1 to 9); does not save.
    void SetLevel(int32_t upgradeIdx, int32_t level);

    /// What the weakening upgrades leave of the enemy's hit points and attack: 1 − amount × level,
    /// never below 0.
    float EnemyMaxHpFactor() const;
    float EnemyAttackFactor() const;

    void Start() override { GetSceneObject().DontDestroyOnLoad(); }
};

} // namespace Core
