#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace Runtime
{

/// Truncates toward zero to int32. A value that has no int32 (infinite, not a number, or out of range)
/// becomes the most negative int32, as the processor's own conversion does.
constexpr int32_t TruncateToInt32(float value)
{
    if (!(value > -2147483904.0f && value < 2147483648.0f))
    {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

/// The game's product of a float and an int32: computed in single precision, truncated toward zero.
constexpr int32_t MultiplyTruncate(float factor, int32_t value)
{
    return TruncateToInt32(factor * static_cast<float>(value));
}

} // namespace Runtime
