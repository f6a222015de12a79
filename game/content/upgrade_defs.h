#pragma once

#include "game/core/upgrade_manager.h"

namespace Content
{

class AssetValue;

/// Reads assets/upgrades.json: the price of a purchase and what one level of each of the nine kinds is
/// worth. The price must be above 0 and no amount below 0.
Core::UpgradeAmounts ParseUpgrades(const AssetValue& document);

} // namespace Content
