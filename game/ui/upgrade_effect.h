#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Core
{
struct UpgradeAmounts;
}

namespace UI
{

/// `value` with at most two decimals, rounded, without trailing zeros: 15, 12.5, 0.15.
std::string FormatUpToTwoDecimals(double value);

/// What `level` levels of upgrade kind `upgradeIdx` are worth, as the upgrade screen shows it: a
/// percentage for the share kinds (amount × level × 100) and for the double-summon chance (level ×
/// amount ten-thousandths, as a percentage), a plain number for armour and budget (amount × level).
/// Nothing for an index outside 1 to 9.
std::optional<std::string> UpgradeEffectText(const Core::UpgradeAmounts& amounts, int32_t upgradeIdx,
                                             int32_t level);

} // namespace UI
