#include "corvex/core/task_utils.h"
#include "runtime/run_until.h"

#include <gtest/gtest.h>

namespace Dunmarrow::Corvex
{
namespace
{

using Runtime::CancellationTokenSource;
using Runtime::TimeSpan;

TEST(TaskUtilsTest, CompletionSourceFollowsTheToken)
{
    CancellationTokenSource cancelled;
    cancelled.Cancel();
    EXPECT_TRUE(TaskUtils::CreateTaskCompletionSource<int>(cancelled.Token()).Task().IsCanceled());
    EXPECT_TRUE(TaskUtils::CreateTaskCompletionSource<int>(cancelled.Token(), TimeSpan::FromSeconds(5))
                    .Task()
                    .IsCanceled());

    CancellationTokenSource later;
    const auto source = TaskUtils::CreateTaskCompletionSource<int>(later.Token());
    EXPECT_FALSE(source.Task().IsCompleted());
    later.Cancel();
    EXPECT_TRUE(source.Task().IsCanceled());

    const auto uncancellable = TaskUtils::CreateTaskCompletionSource<int>(Runtime::CancellationToken::None());
    uncancellable.TrySetResult(7);
    EXPECT_EQ(uncancellable.Task().Result(), 7);
}

TEST(TaskUtilsTest, TimeoutShowsAsCancellation)
{
    const auto source = TaskUtils::CreateTaskCompletionSource<>(Runtime::CancellationToken::None(),
                                                                TimeSpan::FromMilliseconds(5));
    ASSERT_TRUE(Runtime::RunUntilComplete(source.Task(), TimeSpan::FromSeconds(5)));
    EXPECT_TRUE(source.Task().IsCanceled());

    CancellationTokenSource caller;
    const auto beforeTimeout =
        TaskUtils::CreateTaskCompletionSource<>(caller.Token(), TimeSpan::FromSeconds(60));
    caller.Cancel();
    EXPECT_TRUE(beforeTimeout.Task().IsCanceled());
}

TEST(TaskUtilsTest, AddTimeoutCombinesTheTokenWithATimer)
{
    std::optional<CancellationTokenSource> timeoutSource;
    CancellationTokenSource caller;
    EXPECT_EQ(TaskUtils::AddTimeout(caller.Token(), TimeSpan::Zero(), timeoutSource), caller.Token());
    EXPECT_FALSE(timeoutSource.has_value());

    const auto combined = TaskUtils::AddTimeout(caller.Token(), TimeSpan::FromMilliseconds(5), timeoutSource);
    ASSERT_TRUE(timeoutSource.has_value());
    EXPECT_FALSE(combined.IsCancellationRequested());
    ASSERT_TRUE(
        Runtime::PumpUntil([&] { return combined.IsCancellationRequested(); }, TimeSpan::FromSeconds(5)));
    EXPECT_FALSE(caller.IsCancellationRequested());
}

TEST(TaskUtilsTest, LinkedSourceFiresForEitherSide)
{
    CancellationTokenSource caller;
    Runtime::CancellationToken token = caller.Token();
    const CancellationTokenSource linked = TaskUtils::AddLinkedSource(token);
    EXPECT_NE(token, caller.Token());
    caller.Cancel();
    EXPECT_TRUE(token.IsCancellationRequested());

    Runtime::CancellationToken none;
    const CancellationTokenSource own = TaskUtils::AddLinkedSource(none);
    EXPECT_TRUE(none.CanBeCanceled());
    own.Cancel();
    EXPECT_TRUE(none.IsCancellationRequested());
}

} // namespace
} // namespace Dunmarrow::Corvex
