#pragma once

#include "runtime/main_thread_dispatcher.h"
#include "runtime/task.h"

#include <string>

namespace Runtime
{

/// Lets `task` run on with nobody awaiting it; a failure (not a cancellation) is reported through
/// `ReportUnobservedError` with `context`, so it is logged rather than lost.
template <typename T> void Forget(const Task<T>& task, std::string context = "fire-and-forget task")
{
    if (!task.IsValid())
    {
        return;
    }
    task.ContinueWith(
        [context = std::move(context)](const Task<T>& done)
        {
            if (done.IsFaulted())
            {
                ReportUnobservedError(done.Exception(), context);
            }
        });
}

} // namespace Runtime
