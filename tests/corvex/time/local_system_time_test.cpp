#include "corvex/time/local_system_time.h"

#include <gtest/gtest.h>

namespace Dunmarrow::Corvex
{
namespace
{

TEST(LocalSystemTimeTest, AnswersAtOnceFromTheDeviceClock)
{
    const auto now = Runtime::DateTimeOffset::FromCivil(2030, 1, 2, 3, 4, 5);
    Runtime::DateTimeOffset::SetClock([now] { return now; });
    const auto& time = LocalSystemTime::Instance();
    const auto utc = time->GetUtcTimeAsync(false, {});
    const auto local = time->GetTimeAsync(true, {});
    Runtime::DateTimeOffset::SetClock({});
    ASSERT_TRUE(utc.IsCompleted() && local.IsCompleted());
    EXPECT_EQ(utc.Result(), now);
    EXPECT_EQ(utc.Result().Offset(), Runtime::TimeSpan::Zero());
    EXPECT_EQ(local.Result(), now);
    EXPECT_EQ(LocalSystemTime::Instance(), time);
}

} // namespace
} // namespace Dunmarrow::Corvex
