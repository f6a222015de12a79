#pragma once

#include "foundation/buffers/decimal.h"

#include <cstdint>
#include <optional>

namespace Dunmarrow::Buffers
{

/// `value` × 10^`powerOfTen` (0 to 9), truncated toward zero and computed exactly, so 0.999 × 100 is 99
/// and 0.29 × 100 is 29. Absent when the result does not fit in an int64 or `value` holds a scale above 28.
std::optional<int64_t> TruncateScaled(const Decimal& value, int powerOfTen);

} // namespace Dunmarrow::Buffers
