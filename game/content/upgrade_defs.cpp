#include "game/content/upgrade_defs.h"

#include "game/content/asset_reader.h"

#include <string_view>

namespace Content
{

namespace
{

template <typename T> T NotNegative(const AssetValue& value, T (AssetValue::*read)() const)
{
    const T number = (value.*read)();
    if (number < T{})
    {
        value.Fail("holds a negative amount");
    }
    return number;
}

} // namespace

Core::UpgradeAmounts ParseUpgrades(const AssetValue& document)
{
    const AssetValue manager = document["upgradeManager"];
    const auto whole = [&](std::string_view key) { return NotNegative(manager[key], &AssetValue::Int); };
    const auto share = [&](std::string_view key) { return NotNegative(manager[key], &AssetValue::Float); };
    Core::UpgradeAmounts def{
        .upgradeCost = whole("upgradeCost"),
        .upgradePropMinionMaxHp = share("upgradePropMinionMaxHp"),
        .upgradePropMinionAtk = share("upgradePropMinionAtk"),
        .upgradePropMinionDef = whole("upgradePropMinionDef"),
        .upgradePropMinionCritSummon = whole("upgradePropMinionCritSummon"),
        .upgradePropGold = share("upgradePropGold"),
        .upgradePropLegendTech = share("upgradePropLegendTech"),
        .upgradePropPlayerMaxCost = whole("upgradePropPlayerMaxCost"),
        .upgradePropDeBuffMaxHp = share("upgradePropDeBuffMaxHp"),
        .upgradePropDeBuffAtk = share("upgradePropDeBuffAtk"),
    };
    if (def.upgradeCost == 0)
    {
        manager["upgradeCost"].Fail("holds 0 where a price above 0 is expected");
    }
    return def;
}

} // namespace Content
