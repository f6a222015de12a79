#include "runtime/delay.h"

#include "runtime/task_completion_source.h"

#include <memory>

namespace Runtime
{
namespace
{

// Ties a pending wait to its token: cancellation ends the task and drops the timer, completion drops
// the registration.
Task<void> Wait(const CancellationToken& token,
                const std::function<MainThreadDispatcher::TimerId(std::function<void()>)>& start)
{
    TaskCompletionSource<void> source;
    if (token.IsCancellationRequested())
    {
        source.TrySetCanceled();
        return source.Task();
    }
    struct Pending
    {
        MainThreadDispatcher::TimerId timer = 0;
        CancellationTokenRegistration registration;
    };
    auto pending = std::make_shared<Pending>();
    pending->timer = start(
        [source, pending]
        {
            pending->registration.Dispose();
            source.TrySetResult();
        });
    pending->registration = token.Register(
        [source, pending]
        {
            if (pending->timer != 0)
            {
                MainThreadDispatcher::Instance().CancelTimer(pending->timer);
            }
            source.TrySetCanceled();
        });
    return source.Task();
}

} // namespace

Task<void> Delay(TimeSpan delay, CancellationToken token)
{
    if (delay == TimeSpan::FromMilliseconds(-1))
    {
        return Wait(token, [](std::function<void()>) { return MainThreadDispatcher::TimerId{0}; });
    }
    if (delay < TimeSpan::Zero())
    {
        throw ArgumentOutOfRangeException("delay",
                                          "The value needs to translate in milliseconds to -1 (signifying an "
                                          "infinite timeout), 0, or a positive integer.");
    }
    if (delay == TimeSpan::Zero())
    {
        return token.IsCancellationRequested() ? Task<void>::FromCanceled() : Task<void>::CompletedTask();
    }
    return Wait(token, [delay](std::function<void()> done)
                { return MainThreadDispatcher::Instance().Schedule(delay, std::move(done)); });
}

Task<void> NextFrame(CancellationToken token)
{
    // A timer due now runs at the next pump, and unlike posted work it can be withdrawn.
    return Wait(token, [](std::function<void()> done)
                { return MainThreadDispatcher::Instance().Schedule(TimeSpan::Zero(), std::move(done)); });
}

} // namespace Runtime
