#include "corvex-playfab/task_utils.h"

#include <gtest/gtest.h>

namespace Dunmarrow::Corvex::PlayFab
{
namespace
{

TEST(TaskUtilsTest, AnAlreadyCancelledTokenYieldsACancelledTask)
{
    Runtime::CancellationTokenSource cancellation;
    cancellation.Cancel();

    const auto source = TaskUtils::CreateTaskCompletionSource<int>(cancellation.Token());

    EXPECT_TRUE(source.Task().IsCanceled());
    EXPECT_FALSE(source.TrySetResult(1));
}

TEST(TaskUtilsTest, CancellingTheTokenCancelsAPendingTask)
{
    Runtime::CancellationTokenSource cancellation;
    const auto source = TaskUtils::CreateTaskCompletionSource<int>(cancellation.Token());
    EXPECT_FALSE(source.Task().IsCompleted());

    cancellation.Cancel();

    EXPECT_TRUE(source.Task().IsCanceled());
}

TEST(TaskUtilsTest, WhateverComesFirstDecides)
{
    Runtime::CancellationTokenSource cancellation;
    const auto succeeded = TaskUtils::CreateTaskCompletionSource<int>(cancellation.Token());
    const auto failed = TaskUtils::CreateTaskCompletionSource<void>(cancellation.Token());

    EXPECT_TRUE(succeeded.TrySetResult(7));
    EXPECT_TRUE(
        failed.TrySetException(std::make_exception_ptr(Runtime::InvalidOperationException("broken"))));
    cancellation.Cancel();

    EXPECT_EQ(succeeded.Task().Result(), 7);
    EXPECT_TRUE(failed.Task().IsFaulted());
}

TEST(TaskUtilsTest, ATokenThatCannotBeCancelledLeavesTheTaskToItsCallbacks)
{
    const auto source = TaskUtils::CreateTaskCompletionSource<int>(Runtime::CancellationToken::None());

    EXPECT_FALSE(source.Task().IsCompleted());
    EXPECT_TRUE(source.TrySetResult(3));
}

} // namespace
} // namespace Dunmarrow::Corvex::PlayFab
