#pragma once

#include "runtime/cancellation.h"
#include "runtime/task_completion_source.h"
#include "runtime/time_span.h"

#include <optional>

namespace Dunmarrow::Corvex
{

/// Helpers that tie completion sources and tokens to cancellation and timeouts.
class TaskUtils
{
public:
    /// A pending completion source that is cancelled when `cancellationToken` is (at once if it is
    /// already).
    template <typename T = void>
    static Runtime::TaskCompletionSource<T>
    CreateTaskCompletionSource(const Runtime::CancellationToken& cancellationToken)
    {
        Runtime::TaskCompletionSource<T> source;
        if (cancellationToken.IsCancellationRequested())
        {
            source.TrySetCanceled();
        }
        else if (cancellationToken.CanBeCanceled())
        {
            cancellationToken.Register([source] { source.TrySetCanceled(); });
        }
        return source;
    }

    /// As above, and also cancelled once `timeout` has passed (a timeout of zero or less means none),
    /// so a timeout shows as cancellation.
    template <typename T = void>
    static Runtime::TaskCompletionSource<T>
    CreateTaskCompletionSource(const Runtime::CancellationToken& cancellationToken, Runtime::TimeSpan timeout)
    {
        if (timeout <= Runtime::TimeSpan::Zero())
        {
            return CreateTaskCompletionSource<T>(cancellationToken);
        }
        Runtime::TaskCompletionSource<T> source;
        if (cancellationToken.IsCancellationRequested())
        {
            source.TrySetCanceled();
            return source;
        }
        Runtime::CancellationTokenSource timeoutSource;
        timeoutSource.CancelAfter(timeout);
        const Runtime::CancellationTokenSource linked =
            Runtime::CancellationTokenSource::CreateLinkedTokenSource(
                {cancellationToken, timeoutSource.Token()});
        linked.Token().Register([source] { source.TrySetCanceled(); });
        // The task keeps both sources alive until it completes, however that happens; then the timer
        // is no longer needed.
        source.Task().ContinueWith(
            [timeoutSource, linked](const Runtime::Task<T>&)
            {
                timeoutSource.Dispose();
                linked.Dispose();
            });
        return source;
    }

    /// `cancellationToken` combined with a timeout (a timeout of zero or less returns the token
    /// unchanged and no source). The timeout source is handed out in `timeoutSource` and is disposed,
    /// stopping its timer, once the returned token fires.
    static Runtime::CancellationToken
    AddTimeout(const Runtime::CancellationToken& cancellationToken, Runtime::TimeSpan timeout,
               std::optional<Runtime::CancellationTokenSource>& timeoutSource);

    /// Replaces `cancellationToken` with one that also fires when the returned source is cancelled.
    /// The source has no timer, so it needs no disposal.
    static Runtime::CancellationTokenSource AddLinkedSource(Runtime::CancellationToken& cancellationToken);
};

} // namespace Dunmarrow::Corvex
