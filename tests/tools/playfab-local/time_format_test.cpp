#include "tools/playfab-local/time_format.h"

#include <gtest/gtest.h>

namespace PlayFabLocal
{
namespace
{

TEST(TimeFormatTest, UtcTimesRoundTripWithMilliseconds)
{
    const auto time = ParseUtc("2024-02-29T23:59:58.125Z");

    ASSERT_TRUE(time);
    EXPECT_EQ(FormatUtc(*time), "2024-02-29T23:59:58.125Z");
    EXPECT_EQ(FromUnixMilliseconds(ToUnixMilliseconds(*time)), *time);
}

TEST(TimeFormatTest, TimesOfOtherShapesAreNotRead)
{
    for (const char* text : {"", "2024-02-30T00:00:00Z", "2024-01-01", "2024-01-01T25:00:00Z",
                             "2024-01-01T00:00:00+02:00", "2024-01-01T00:00:00.Z"})
    {
        EXPECT_FALSE(ParseUtc(text)) << text;
    }
}

} // namespace
} // namespace PlayFabLocal
