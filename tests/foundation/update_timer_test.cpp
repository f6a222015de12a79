#include "foundation/update_timer.h"
#include "tests/foundation/player_loop_host_fixture.h"

#include <gtest/gtest.h>

namespace Dunmarrow
{
namespace
{

class UpdateTimerTest : public Testing::PlayerLoopHostTest
{
protected:
    void SetUp() override
    {
        PlayerLoopHostTest::SetUp();
        host->SetRealtimeSinceStartup(100);
        host->SetTime(10);
    }
};

TEST_F(UpdateTimerTest, FiresOnlyWhenMoreThanTheIntervalHasPassedAndRestartsFromThen)
{
    UpdateTimer timer = UpdateTimer::StartNew(1.0);
    host->SetTime(11.0);
    EXPECT_FALSE(timer.UpdateNext()) << "exactly the interval is not more than it";
    host->SetTime(11.5);
    EXPECT_TRUE(timer.UpdateNext());
    host->SetTime(12.4);
    EXPECT_FALSE(timer.UpdateNext()) << "the next interval counts from 11.5, not from the deadline 11";
    host->SetTime(12.6);
    EXPECT_TRUE(timer.UpdateNext());
}

TEST_F(UpdateTimerTest, ZeroIntervalFiresOnEveryPollWhereTheClockMoved)
{
    UpdateTimer timer = UpdateTimer::StartNew(Runtime::TimeSpan::Zero());
    EXPECT_FALSE(timer.UpdateNext());
    host->SetTime(10.01);
    EXPECT_TRUE(timer.UpdateNext());
    EXPECT_FALSE(timer.UpdateNext());
}

TEST_F(UpdateTimerTest, RealtimeTimerIgnoresTheGameClock)
{
    UpdateTimer timer(2.0, true);
    EXPECT_EQ(timer.GetTime(), 100);
    host->SetTime(1000);
    EXPECT_FALSE(timer.UpdateNext());
    host->SetRealtimeSinceStartup(102.5);
    EXPECT_TRUE(timer.UpdateNext());
}

TEST_F(UpdateTimerTest, NegativeIntervalBecomesZero)
{
    UpdateTimer timer = UpdateTimer::StartNew(5.0);
    timer.ChangeInterval(-3.0);
    EXPECT_EQ(timer.Interval(), Runtime::TimeSpan::Zero());
    timer.ChangeInterval(Runtime::TimeSpan::FromMilliseconds(250));
    EXPECT_EQ(timer.Interval(), Runtime::TimeSpan::FromMilliseconds(250));
}

} // namespace
} // namespace Dunmarrow
