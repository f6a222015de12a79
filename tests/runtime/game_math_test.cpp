#include "runtime/game_math.h"
#include "runtime/random.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Runtime;

namespace
{

struct ProductCase
{
    float factor;
    int32_t value;
    int32_t expected;
};

constexpr int32_t INT_MIN32 = std::numeric_limits<int32_t>::min();
constexpr float INF = std::numeric_limits<float>::infinity();

} // namespace

TEST(GameMath, FloatTimesIntTruncatesTowardZeroInSinglePrecision)
{
    const ProductCase cases[] = {
        {0.999f, 100, 99},
        {1.5f, 3, 4},
        {-1.5f, 3, -4},
        {0.5f, -7, -3},
        {1.1f, 10, 11},
        {0.7f, 10, 7},
        {2.0f, 0, 0},
        {INF, 5, INT_MIN32},
        {-INF, 5, INT_MIN32},
        {INF, 0, INT_MIN32},
        {1e10f, 10, INT_MIN32},
        {-1e10f, 10, INT_MIN32},
        {1.0f, 2147483647, INT_MIN32} /* rounds up to 2^31 in float */,
        {-1.0f, INT_MIN32, INT_MIN32},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(MultiplyTruncate(c.factor, c.value), c.expected) << c.factor << " x " << c.value;
    }
}

TEST(Random, SameSeedReplaysTheSameSequence)
{
    Random first(42);
    Random second(42);
    for (int i = 0; i < 100; ++i)
    {
        ASSERT_EQ(first.NextU64(), second.NextU64());
    }
    first.Reseed(7);
    second.Reseed(7);
    EXPECT_EQ(first.Range(0, 1000), second.Range(0, 1000));
}

TEST(Random, IntegerDrawsExcludeTheUpperBoundAndFloatDrawsIncludeBothEnds)
{
    Random random(1);
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 10000; ++i)
    {
        const int32_t value = random.Range(3, 6);
        ASSERT_GE(value, 3);
        ASSERT_LT(value, 6);
        sawLow = sawLow || value == 3;
        sawHigh = sawHigh || value == 5;
        const float real = random.Range(-1.0f, 1.0f);
        ASSERT_GE(real, -1.0f);
        ASSERT_LE(real, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_FALSE(random.Chance(0));
    EXPECT_TRUE(random.Chance(10000));
}
