#include "foundation/buffers/decimal_arithmetic.h"

#include <gtest/gtest.h>

#include <limits>

namespace Dunmarrow::Buffers
{
namespace
{

struct ScaledCase
{
    Decimal value;
    int power;
    std::optional<int64_t> expected;
};

TEST(DecimalArithmeticTest, ScalingIsExactAndTruncatesTowardZero)
{
    constexpr uint32_t MAX_WORD = std::numeric_limits<uint32_t>::max();
    const ScaledCase cases[] = {
        {Decimal::FromParts(999, 0, 0, false, 3), 2, 99},   // 0.999 -> 99 cents
        {Decimal::FromParts(29, 0, 0, false, 2), 2, 29},    // 0.29 is 28.999... in binary floating point
        {Decimal::FromParts(115, 0, 0, false, 2), 2, 115},  // 1.15
        {Decimal::FromParts(1999, 0, 0, true, 3), 2, -199}, // -1.999
        {Decimal::FromParts(5, 0, 0, false, 0), 2, 500},    // 5
        {Decimal::FromParts(1, 0, 0, false, 28), 2, 0},     // 1e-28
        {Decimal::FromParts(MAX_WORD, MAX_WORD, MAX_WORD, false, 0), 0, std::nullopt}, // beyond int64
        {Decimal::FromParts(MAX_WORD, MAX_WORD, MAX_WORD, false, 9), 0, std::nullopt},
        {Decimal::FromParts(0, 0x8000'0000u, 0, true, 0), 0, std::numeric_limits<int64_t>::min()},
        {Decimal::FromParts(0, 0x8000'0000u, 0, false, 0), 0, std::nullopt}, // 2^63
        {Decimal::FromParts(1, 0, 0, false, 29), 2, std::nullopt},           // no valid decimal has scale 29
        {Decimal::FromParts(1, 0, 0, false, 0), 10, std::nullopt},           // beyond the supported powers
    };
    for (const ScaledCase& test : cases)
    {
        EXPECT_EQ(TruncateScaled(test.value, test.power), test.expected)
            << test.value.lo << " " << test.value.mid << " " << test.value.hi << " scale "
            << test.value.Scale();
    }
}

} // namespace
} // namespace Dunmarrow::Buffers
