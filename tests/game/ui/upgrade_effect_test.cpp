#include "game/core/upgrade_manager.h"
#include "game/ui/upgrade_effect.h"

#include <gtest/gtest.h>

namespace GameTests
{
namespace
{

TEST(UpgradeEffectTest, NumbersKeepAtMostTwoDecimalsWithoutTrailingZeros)
{
    const std::pair<double, const char*> cases[] = {
        {15.000001, "15"}, {12.5, "12.5"}, {0.15, "0.15"}, {0.005, "0.01"},
        {3.14159, "3.14"}, {0.0, "0"},     {-2.5, "-2.5"},
    };
    for (const auto& [value, text] : cases)
    {
        EXPECT_EQ(UI::FormatUpToTwoDecimals(value), text) << value;
    }
}

struct EffectCase
{
    int32_t kind;
    int32_t level;
    const char* effect;
};

TEST(UpgradeEffectTest, EachKindShowsItsLevelsWorthInItsOwnForm)
{
    Core::UpgradeAmounts amounts;
    amounts.upgradePropMinionMaxHp = 0.05f;
    amounts.upgradePropMinionAtk = 0.125f;
    amounts.upgradePropMinionDef = 2;
    amounts.upgradePropMinionCritSummon = 5;
    amounts.upgradePropGold = 0.03f;
    amounts.upgradePropLegendTech = 0.1f;
    amounts.upgradePropPlayerMaxCost = 1;
    amounts.upgradePropDeBuffMaxHp = 0.01f;
    amounts.upgradePropDeBuffAtk = 0.015f;
    const EffectCase cases[] = {
        {1, 3, "15%"}, {2, 1, "12.5%"}, {3, 4, "8"},  {4, 3, "0.15%"}, {5, 3, "9%"},
        {6, 0, "0%"},  {7, 6, "6"},     {8, 7, "7%"}, {9, 3, "4.5%"},
    };
    for (const EffectCase& c : cases)
    {
        EXPECT_EQ(UI::UpgradeEffectText(amounts, c.kind, c.level), c.effect) << "kind " << c.kind;
    }
    EXPECT_EQ(UI::UpgradeEffectText(amounts, 0, 3), std::nullopt);
    EXPECT_EQ(UI::UpgradeEffectText(amounts, 10, 3), std::nullopt);
}

} // namespace
} // namespace GameTests
