#pragma once

#include "corvex/core/task_utils.h"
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
        return ::Dunmarrow::Corvex::TaskUtils::CreateTaskCompletionSource<T>(token);
    }
};

} // namespace Dunmarrow::Corvex::PlayFab
