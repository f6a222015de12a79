#pragma once

#include "runtime/cancellation.h"
#include "runtime/task.h"
#include "runtime/task_completion_source.h"

#include <memory>

namespace Runtime
{

/// The caller's view of `task` under `token`: it ends as cancelled the moment the token is cancelled,
/// while the operation behind `task` goes on and keeps its own effects.
template <typename T> Task<T> WithCancellation(Task<T> task, const CancellationToken& token)
{
    if (task.IsCompleted() || !token.CanBeCanceled())
    {
        return task;
    }
    TaskCompletionSource<T> source;
    auto registration = std::make_shared<CancellationTokenRegistration>();
    *registration = token.Register([source] { source.TrySetCanceled(); });
    task.ContinueWith(
        [source, registration](const Task<T>& done)
        {
            registration->Dispose();
            if (done.IsCompletedSuccessfully())
            {
                if constexpr (std::is_void_v<T>)
                {
                    source.TrySetResult();
                }
                else
                {
                    source.TrySetResult(done.Result());
                }
            }
            else
            {
                source.TrySetException(done.Exception());
            }
        });
    return source.Task();
}

} // namespace Runtime
