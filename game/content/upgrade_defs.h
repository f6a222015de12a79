#pragma once

#include <cstdint>

namespace Content
{

class AssetValue;

/// The set-up of the `UpgradeManager`: the price of a purchase and what one level of each of the nine
/// kinds is worth.
struct UpgradeManagerDef
{
    int32_t upgradeCost = 0;
    float upgradePropMinionMaxHp = 0.0f;
    float upgradePropMinionAtk = 0.0f;
    int32_t upgradePropMinionDef = 0;
    int32_t upgradePropMinionCritSummon = 0;
    float upgradePropGold = 0.0f;
    float upgradePropLegendTech = 0.0f;
    int32_t upgradePropPlayerMaxCost = 0;
    float upgradePropDeBuffMaxHp = 0.0f;
    float upgradePropDeBuffAtk = 0.0f;
};

/// Reads assets/upgrades.json. The price must be above 0 and no amount below 0.
UpgradeManagerDef ParseUpgrades(const AssetValue& document);

} // namespace Content
