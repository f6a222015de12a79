#pragma once

#include "runtime/task.h"
#include "runtime/task_completion_source.h"

#include <memory>
#include <vector>

namespace Runtime
{

namespace Detail
{

// Finishes `source` once the last of `tasks` completes: faulted with the first error (in task order) if
// any failed, else cancelled if any was cancelled, else by calling `succeed`.
template <typename T, typename R, typename Succeed>
Task<R> JoinAll(const std::vector<Task<T>>& tasks, Succeed succeed)
{
    TaskCompletionSource<R> source;
    auto remaining = std::make_shared<size_t>(tasks.size());
    for (const auto& task : tasks)
    {
        task.ContinueWith(
            [source, remaining, tasks, succeed](const Task<T>&)
            {
                if (--*remaining != 0)
                {
                    return;
                }
                std::exception_ptr firstError;
                bool canceled = false;
                for (const auto& each : tasks)
                {
                    if (each.IsFaulted() && !firstError)
                    {
                        firstError = each.Exception();
                    }
                    canceled = canceled || each.IsCanceled();
                }
                if (firstError)
                {
                    source.TrySetException(firstError);
                }
                else if (canceled)
                {
                    source.TrySetCanceled();
                }
                else
                {
                    succeed(source, tasks);
                }
            });
    }
    return source.Task();
}

} // namespace Detail

/// A task that completes when every task has: with their results in order, or with the first error.
template <typename T> Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks)
{
    if (tasks.empty())
    {
        return Task<std::vector<T>>::FromResult({});
    }
    return Detail::JoinAll<T, std::vector<T>>(tasks,
                                              [](const auto& source, const std::vector<Task<T>>& done)
                                              {
                                                  std::vector<T> results;
                                                  results.reserve(done.size());
                                                  for (const auto& task : done)
                                                  {
                                                      results.push_back(task.Result());
                                                  }
                                                  source.TrySetResult(std::move(results));
                                              });
}

inline Task<void> WhenAll(std::vector<Task<void>> tasks)
{
    if (tasks.empty())
    {
        return Task<void>::CompletedTask();
    }
    return Detail::JoinAll<void, void>(tasks, [](const auto& source, const auto&) { source.TrySetResult(); });
}

} // namespace Runtime
