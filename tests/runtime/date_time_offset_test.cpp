#include "runtime/date_time_offset.h"

#include <gtest/gtest.h>

using Runtime::DateTimeOffset;
using Runtime::TimeSpan;

TEST(DateTimeOffset, ParsesHttpDatesInAllThreeForms)
{
    const auto expected = DateTimeOffset::FromCivil(1994, 11, 6, 8, 49, 37);
    for (const char* text :
         {"Sun, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT", "Sun Nov  6 08:49:37 1994"})
    {
        const auto parsed = DateTimeOffset::ParseHttpDate(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(*parsed, expected) << text;
    }
    for (const char* bad : {"", "yesterday", "Sun, 32 Nov 1994 08:49:37 GMT", "Sun, 06 Nov 1994 25:49:37 GMT",
                            "Sun, 06 Xyz 1994 08:49:37 GMT", "Sun, 06 Nov 1994 08:49:37 PST"})
    {
        EXPECT_FALSE(DateTimeOffset::ParseHttpDate(bad).has_value()) << bad;
    }
    EXPECT_EQ(expected.ToHttpDate(), "Sun, 06 Nov 1994 08:49:37 GMT");
}

TEST(DateTimeOffset, Iso8601RoundTripsWithFractionsAndOffsets)
{
    const auto parsed = DateTimeOffset::ParseIso8601("2026-12-23T18:37:03.125+08:00");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->Offset(), TimeSpan::FromHours(8));
    EXPECT_EQ(parsed->ToUniversalTime().Hour(), 10);
    EXPECT_EQ(parsed->Millisecond(), 125);
    EXPECT_EQ(parsed->ToUniversalTime().ToIso8601(), "2026-12-23T10:37:03.1250000Z");
    EXPECT_EQ(DateTimeOffset::ParseIso8601(parsed->ToIso8601()), parsed);
    EXPECT_EQ(DateTimeOffset::ParseIso8601("2026-01-01T00:00:00Z")->DayOfYear(), 1);
    EXPECT_EQ(DateTimeOffset::ParseIso8601("2024-12-31T12:00:00Z")->DayOfYear(), 366);
    EXPECT_FALSE(DateTimeOffset::ParseIso8601("2026-13-01T00:00:00Z").has_value());
    EXPECT_FALSE(DateTimeOffset::ParseIso8601("2026-12-23").has_value());
}

TEST(DateTimeOffset, UnixTimeAndInjectedClock)
{
    EXPECT_EQ(DateTimeOffset::FromUnixTimeSeconds(0).ToIso8601(), "1970-01-01T00:00:00Z");
    EXPECT_EQ(DateTimeOffset::FromUnixTimeMilliseconds(-1).ToUnixTimeMilliseconds(), -1);
    const auto fixed = DateTimeOffset::FromCivil(2030, 5, 6, 7, 8, 9);
    DateTimeOffset::SetClock([fixed] { return fixed; });
    EXPECT_EQ(DateTimeOffset::UtcNow(), fixed);
    DateTimeOffset::SetClock({});
    EXPECT_GT(DateTimeOffset::UtcNow().Year(), 2020);
    EXPECT_EQ(TimeSpan::FromSeconds(90061.5).ToString(), "1.01:01:01.5000000");
}
