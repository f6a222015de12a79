#include "runtime/cancellation.h"
#include "runtime/delay.h"
#include "runtime/run_until.h"
#include "runtime/task.h"
#include "runtime/task_completion_source.h"
#include "runtime/when_all.h"
#include "runtime/with_cancellation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

using namespace Runtime;

namespace
{

Task<int> Innermost(TaskCompletionSource<int> source)
{
    const int value = co_await source.Task();
    if (value < 0)
    {
        throw InvalidOperationException("negative");
    }
    co_return value;
}

Task<int> Middle(TaskCompletionSource<int> source)
{
    co_return co_await Innermost(source) + 1;
}

Task<int> Outer(TaskCompletionSource<int> source)
{
    co_return co_await Middle(source) * 10;
}

Task<void> Counting(TaskCompletionSource<void> gate, int& finished)
{
    co_await gate.Task();
    ++finished;
}

Task<int> FailsItsTask(int value)
{
    if (value < 0)
    {
        throw ArgumentOutOfRangeException("value");
    }
    co_return value;
}

Task<int> ThrowsToItsCaller(int value)
{
    if (value < 0)
    {
        throw ArgumentOutOfRangeException("value");
    }
    return FailsItsTask(value);
}

} // namespace

TEST(Task, ArgumentChecksEitherFailTheTaskOrThrowBeforeAnyTaskExists)
{
    Task<int> failed;
    EXPECT_NO_THROW(failed = FailsItsTask(-1));
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_THROW(ThrowsToItsCaller(-1), ArgumentOutOfRangeException);
    EXPECT_EQ(ThrowsToItsCaller(2).Result(), 2);
}

TEST(Task, IsHotAndRunsUntilItsFirstSuspension)
{
    TaskCompletionSource<int> source;
    Task<int> task = Outer(source);
    EXPECT_EQ(task.Status(), TaskStatus::Pending);
    source.SetResult(4);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), 50);
}

TEST(Task, ExceptionThrownThreeAwaitsDeepReachesTheTopCaller)
{
    TaskCompletionSource<int> source;
    Task<int> task = Outer(source);
    source.SetResult(-1);
    ASSERT_TRUE(task.IsFaulted());
    try
    {
        task.Result();
        FAIL() << "expected the inner error";
    }
    catch (const InvalidOperationException& error)
    {
        EXPECT_EQ(error.Message(), "negative");
    }
}

TEST(Task, SeveralAwaitersOfOneTaskAllResume)
{
    TaskCompletionSource<void> gate;
    int finished = 0;
    Task<void> first = Counting(gate, finished);
    Task<void> second = Counting(gate, finished);
    EXPECT_EQ(finished, 0);
    gate.SetResult();
    EXPECT_EQ(finished, 2);
    EXPECT_TRUE(first.IsCompletedSuccessfully() && second.IsCompletedSuccessfully());
}

TEST(Task, ReadyMadeTasksHaveTheirFinalStates)
{
    EXPECT_EQ(Task<int>::FromResult(3).Result(), 3);
    EXPECT_TRUE(Task<void>::CompletedTask().IsCompletedSuccessfully());
    EXPECT_TRUE(Task<int>::FromException(std::runtime_error("x")).IsFaulted());
    EXPECT_TRUE(Task<int>::FromCanceled().IsCanceled());
    EXPECT_THROW(Task<int>::FromCanceled().Result(), OperationCanceledException);
    EXPECT_TRUE(Task<int>::FromException(OperationCanceledException()).IsCanceled());
}

TEST(TaskCompletionSource, FirstCompletionWinsAcrossThreads)
{
    for (int round = 0; round < 20; ++round)
    {
        TaskCompletionSource<int> source;
        std::atomic<int> winners = 0;
        std::vector<std::thread> threads;
        for (int i = 0; i < 4; ++i)
        {
            threads.emplace_back(
                [&, i]
                {
                    const bool won = i % 2 == 0 ? source.TrySetResult(i) : source.TrySetCanceled();
                    winners += won ? 1 : 0;
                });
        }
        for (auto& thread : threads)
        {
            thread.join();
        }
        EXPECT_EQ(winners, 1);
        EXPECT_THROW(source.SetResult(9), InvalidOperationException);
    }
}

TEST(TaskCompletionSource, ContinuationsOfWorkerCompletionsRunOnTheMainThread)
{
    TaskCompletionSource<int> source;
    const auto mainThread = std::this_thread::get_id();
    std::thread::id resumedOn;
    // A coroutine lambda's captures live in the closure, so the closure must outlive the task.
    auto body = [&]() -> Task<void>
    {
        co_await source.Task();
        resumedOn = std::this_thread::get_id();
    };
    Task<void> awaiting = body();
    std::thread worker([&] { source.TrySetResult(1); });
    worker.join();
    EXPECT_FALSE(awaiting.IsCompleted()) << "the continuation waits for the main thread's pump";
    ASSERT_TRUE(RunUntilComplete(awaiting));
    EXPECT_EQ(resumedOn, mainThread);
}

TEST(Cancellation, CancelledTokenEndsTheCallerWhileTheOperationGoesOn)
{
    TaskCompletionSource<int> operation;
    int sideEffects = 0;
    auto body = [&]() -> Task<int>
    {
        const int value = co_await operation.Task();
        ++sideEffects;
        co_return value;
    };
    Task<int> started = body();
    CancellationTokenSource cancel;
    Task<int> caller = WithCancellation(started, cancel.Token());

    cancel.Cancel();
    ASSERT_TRUE(caller.IsCanceled());
    EXPECT_THROW(caller.Result(), OperationCanceledException);
    EXPECT_FALSE(started.IsCompleted());

    operation.SetResult(7);
    EXPECT_EQ(started.Result(), 7);
    EXPECT_EQ(sideEffects, 1);
}

TEST(Cancellation, RegistrationsRunAtOnceOnCancelledTokensAndMostRecentFirstOtherwise)
{
    CancellationTokenSource source;
    std::vector<int> order;
    source.Token().Register([&] { order.push_back(1); });
    auto withdrawn = source.Token().Register([&] { order.push_back(2); });
    source.Token().Register([&] { order.push_back(3); });
    withdrawn.Dispose();
    source.Cancel();
    source.Cancel();
    EXPECT_EQ(order, (std::vector<int>{3, 1}));

    bool ranAtOnce = false;
    source.Token().Register([&] { ranAtOnce = true; });
    EXPECT_TRUE(ranAtOnce);
    EXPECT_THROW(source.Token().ThrowIfCancellationRequested(), OperationCanceledException);
    EXPECT_FALSE(CancellationToken::None().CanBeCanceled());
}

TEST(Cancellation, LinkedSourceFollowsAnyParentAndStopsFollowingWhenDisposed)
{
    CancellationTokenSource first;
    CancellationTokenSource second;
    auto linked = CancellationTokenSource::CreateLinkedTokenSource({first.Token(), second.Token()});
    second.Cancel();
    EXPECT_TRUE(linked.IsCancellationRequested());

    CancellationTokenSource parent;
    auto unlinked = CancellationTokenSource::CreateLinkedTokenSource({parent.Token()});
    unlinked.Dispose();
    parent.Cancel();
    EXPECT_FALSE(unlinked.IsCancellationRequested());
    EXPECT_THROW(unlinked.Cancel(), ObjectDisposedException);
}

class ClockedTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MainThreadDispatcher::Instance().SetClock([this] { return _now; });
    }
    void TearDown() override { MainThreadDispatcher::Instance().SetClock({}); }
    void Advance(double seconds)
    {
        _now += TimeSpan::FromSeconds(seconds);
        MainThreadDispatcher::Instance().Pump();
    }

    TimeSpan _now = TimeSpan::FromSeconds(100);
};

TEST_F(ClockedTest, DelayAndCancelAfterFollowTheDispatcherClock)
{
    Task<void> delay = Delay(TimeSpan::FromSeconds(1));
    CancellationTokenSource source;
    source.CancelAfter(TimeSpan::FromSeconds(2));
    Task<void> cancelled = Delay(TimeSpan::FromSeconds(10), source.Token());

    Advance(0.5);
    EXPECT_FALSE(delay.IsCompleted());
    Advance(0.5);
    EXPECT_TRUE(delay.IsCompletedSuccessfully());
    EXPECT_FALSE(cancelled.IsCompleted());
    Advance(1.0);
    EXPECT_TRUE(cancelled.IsCanceled());
    EXPECT_THROW(Delay(TimeSpan::FromSeconds(-2)), ArgumentOutOfRangeException);
}

TEST_F(ClockedTest, NextFrameCompletesAtTheNextPump)
{
    Task<void> frame = NextFrame();
    EXPECT_FALSE(frame.IsCompleted());
    Advance(0);
    EXPECT_TRUE(frame.IsCompletedSuccessfully());
}

TEST(WhenAll, CollectsResultsInOrderOrTheFirstError)
{
    TaskCompletionSource<int> a;
    TaskCompletionSource<int> b;
    Task<std::vector<int>> both = WhenAll(std::vector<Task<int>>{a.Task(), b.Task()});
    b.SetResult(2);
    EXPECT_FALSE(both.IsCompleted());
    a.SetResult(1);
    EXPECT_EQ(both.Result(), (std::vector<int>{1, 2}));

    TaskCompletionSource<void> ok;
    TaskCompletionSource<void> failing;
    Task<void> all = WhenAll(std::vector<Task<void>>{ok.Task(), failing.Task()});
    failing.SetException(std::make_exception_ptr(std::runtime_error("boom")));
    EXPECT_FALSE(all.IsCompleted());
    ok.SetResult();
    EXPECT_TRUE(all.IsFaulted());
}
