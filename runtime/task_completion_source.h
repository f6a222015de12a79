#pragma once

#include "runtime/task.h"

namespace Runtime
{

/// The producer side of a task. The first of result, error and cancellation wins; the try-operations
/// say whether theirs did and may be called from any thread. Copies share one task.
template <typename T = void> class TaskCompletionSource
{
public:
    TaskCompletionSource() : _state(std::make_shared<Detail::TaskState<T>>()) {}

    Runtime::Task<T> Task() const { return Runtime::Task<T>(_state); }

    template <typename U = T>
    requires(!std::is_void_v<U>) bool TrySetResult(U value) const
    {
        return _state->TrySetResult(std::move(value));
    }
    bool TrySetResult() const requires std::is_void_v<T> { return _state->TrySetResult(); }
    /// An `OperationCanceledException` ends the task as cancelled rather than faulted.
    bool TrySetException(std::exception_ptr error) const { return _state->TrySetException(std::move(error)); }
    bool TrySetCanceled() const { return _state->TrySetCanceled(); }

    template <typename U = T>
    requires(!std::is_void_v<U>) void SetResult(U value) const
    {
        ThrowIfLost(TrySetResult(std::move(value)));
    }
    void SetResult() const requires std::is_void_v<T> { ThrowIfLost(TrySetResult()); }
    void SetException(std::exception_ptr error) const { ThrowIfLost(TrySetException(std::move(error))); }
    void SetCanceled() const { ThrowIfLost(TrySetCanceled()); }

private:
    static void ThrowIfLost(bool won)
    {
        if (!won)
        {
            throw InvalidOperationException(
                "An attempt was made to transition a task to a final state when it had already completed.");
        }
    }

    std::shared_ptr<Detail::TaskState<T>> _state;
};

} // namespace Runtime
