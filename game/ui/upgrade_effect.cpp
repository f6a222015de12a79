#include "game/ui/upgrade_effect.h"

#include "game/core/upgrade_manager.h"

#include <cmath>
#include <cstdlib>

namespace UI
{

namespace
{

/// A share of the kind's amount field, shown as a percentage.
std::string SharePercent(float amount, int32_t level)
{
    // Single precision, as the battle computes the same product.
    return FormatUpToTwoDecimals(amount * static_cast<float>(level) * 100.0f) + "%";
}

} // namespace

std::string FormatUpToTwoDecimals(double value)
{
    const auto hundredths = static_cast<long long>(std::llround(value * 100.0));
    const long long whole = std::llabs(hundredths) / 100;
    const long long fraction = std::llabs(hundredths) % 100;
    std::string text = (hundredths < 0 ? "-" : "") + std::to_string(whole);
    if (fraction != 0)
    {
        text += '.';
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0)
        {
            text += static_cast<char>('0' + fraction % 10);
        }
    }
    return text;
}

std::optional<std::string> UpgradeEffectText(const Core::UpgradeAmounts& amounts, int32_t upgradeIdx,
                                             int32_t level)
{
    switch (upgradeIdx)
    {
    case 1:
        return SharePercent(amounts.upgradePropMinionMaxHp, level);
    case 2:
        return SharePercent(amounts.upgradePropMinionAtk, level);
    case 3:
        return std::to_string(int64_t{amounts.upgradePropMinionDef} * level);
    case 4:
        return FormatUpToTwoDecimals(
                   static_cast<double>(int64_t{level} * amounts.upgradePropMinionCritSummon) / 100.0) +
               "%";
    case 5:
        return SharePercent(amounts.upgradePropGold, level);
    case 6:
        return SharePercent(amounts.upgradePropLegendTech, level);
    case 7:
        return std::to_string(int64_t{amounts.upgradePropPlayerMaxCost} * level);
    case 8:
        return SharePercent(amounts.upgradePropDeBuffMaxHp, level);
    case 9:
        return SharePercent(amounts.upgradePropDeBuffAtk, level);
    default:
        return std::nullopt;
    }
}

} // namespace UI
