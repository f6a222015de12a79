#include "foundation/buffers/decimal_arithmetic.h"

#include <limits>

namespace Dunmarrow::Buffers
{
namespace
{

__extension__ using UInt128 = unsigned __int128;

constexpr int MAX_SCALE = 28;
constexpr int MAX_POWER = 9;

UInt128 PowerOfTen(int exponent)
{
    UInt128 result = 1;
    for (int i = 0; i < exponent; ++i)
    {
        result *= 10;
    }
    return result;
}

} // namespace

std::optional<int64_t> TruncateScaled(const Decimal& value, int powerOfTen)
{
    if (value.Scale() > MAX_SCALE || powerOfTen < 0 || powerOfTen > MAX_POWER)
    {
        return std::nullopt;
    }
    const UInt128 magnitude =
        (static_cast<UInt128>(value.hi) << 64) | (static_cast<UInt128>(value.mid) << 32) | value.lo;
    // The magnitude is below 2^96 and 10^9 below 2^30, so the product cannot overflow 128 bits.
    const UInt128 scaled = magnitude * PowerOfTen(powerOfTen) / PowerOfTen(value.Scale());
    const UInt128 limit =
        static_cast<UInt128>(std::numeric_limits<int64_t>::max()) + (value.IsNegative() ? 1 : 0);
    if (scaled > limit)
    {
        return std::nullopt;
    }
    if (!value.IsNegative())
    {
        return static_cast<int64_t>(scaled);
    }
    return scaled == limit ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(scaled);
}

} // namespace Dunmarrow::Buffers
