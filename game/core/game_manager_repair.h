#pragma once

#include <cstdint>
#include <string_view>

/// The ranges of saved values: what the save file may say and what the game can work with differ,
/// since the file may have been edited or written by another version.
namespace Core::SavedValueRange
{

/// The last day of a leap year; days of the year are saved as 1 to this, or 0 for never.
inline constexpr int32_t LAST_DAY_OF_YEAR = 366;

/// `value` of the save key `key` within `low`..`high`; a value outside is clamped and logged.
int32_t Bounded(std::string_view key, int32_t value, int32_t low, int32_t high);

} // namespace Core::SavedValueRange
