#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Core
{

/// `value` held at the int32 limits: the game's counters stop at their limits instead of overflowing.
constexpr int32_t SaturateToInt32(int64_t value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace Core
