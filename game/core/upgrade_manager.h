#pragma once

#include "game/core/common/singleton.h"

#include <cstdint>

namespace Core
{

/// The permanent upgrades bought with gold: a level per kind and what one level is worth.
class UpgradeManager : public Engine::ComponentBase<UpgradeManager, Singleton<UpgradeManager>>
{
public:
    int32_t upgradeLevelMinionMaxHp = 0;
    int32_t upgradeLevelMinionAtk = 0;
    int32_t upgradeLevelMinionDef = 0;
    int32_t upgradeLevelMinionCritSummon = 0;
    int32_t upgradeLevelGold = 0;
    int32_t upgradeLevelLegendTech = 0;
    int32_t upgradeLevelPlayerMaxCost = 0;
    int32_t upgradeLevelDeBuffMaxHp = 0;
    int32_t upgradeLevelDeBuffAtk = 0;

    /// Minion hit points gained per level, as a share of their base.
    float upgradePropMinionMaxHp = 0.0f;
    /// Minion attack gained per level, as a share of their base.
    float upgradePropMinionAtk = 0.0f;
    /// Hit points taken off every enemy hit on a minion, per level.
    int32_t upgradePropMinionDef = 0;
    /// Chance per level, in ten-thousandths, that a summoned minion is doubled.
    int32_t upgradePropMinionCritSummon = 0;
    /// Budget added to every round per level.
    int32_t upgradePropPlayerMaxCost = 0;

    void Start() override { GetSceneObject().DontDestroyOnLoad(); }
};

} // namespace Core
