#pragma once

#include "runtime/cancellation.h"
#include "runtime/task_completion_source.h"

namespace Dunmarrow::Corvex::PlayFab
{

/// Turns the backend client's pair of callbacks into an awaitable task that honours a cancellation token.
class TaskUtils
{
public:
    TaskUtils() = delete;

    /// A new task source tied to `token`: already cancelled when the token is; otherwise, when the token
    /// can be cancelled, cancelling it cancels the task. The registration stays after the task completes:
    /// whichever of result, error and cancellation comes first decides, and the later ones are ignored.
    template <typename T>
    static Runtime::TaskCompletionSource<T>
    CreateTaskCompletionSource(const Runtime::CancellationToken& token)
    {
        Runtime::TaskCompletionSource<T> source;
        if (token.IsCancellationRequested())
        {
            source.TrySetCanceled();
        }
        else if (token.CanBeCanceled())
        {
            token.Register([source] { source.TrySetCanceled(); });
        }
        return source;
    }
};

} // namespace Dunmarrow::Corvex::PlayFab
