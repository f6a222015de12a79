#pragma once

#include "runtime/errors.h"
#include "runtime/main_thread_dispatcher.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Runtime
{

enum class TaskStatus
{
    Pending,
    Succeeded,
    Faulted,
    Canceled,
};

template <typename T = void> class Task;
template <typename T> class TaskCompletionSource;

namespace Detail
{

/// What a task does when it completes: resume an awaiting coroutine or call back. A coroutine that is
/// never resumed (its work was dropped at shutdown) is destroyed with its continuation.
class Continuation
{
public:
    explicit Continuation(std::coroutine_handle<> handle) : _handle(handle) {}
    explicit Continuation(std::function<void()> callback) : _callback(std::move(callback)) {}
    Continuation(Continuation&& other) noexcept
        : _handle(std::exchange(other._handle, {})), _callback(std::move(other._callback))
    {
    }
    Continuation& operator=(Continuation&&) = delete;
    Continuation(const Continuation&) = delete;
    ~Continuation()
    {
        if (_handle)
        {
            _handle.destroy();
        }
    }

    void Run()
    {
        if (_handle)
        {
            std::exchange(_handle, {}).resume();
            return;
        }
        try
        {
            _callback();
        }
        catch (...)
        {
            ReportUnobservedError(std::current_exception(), "task continuation");
        }
    }

private:
    std::coroutine_handle<> _handle;
    std::function<void()> _callback;
};

/// Completion state shared by a task, its awaiters and its completion source. The first completion
/// wins; completing off the main thread posts the continuations to the main thread.
class TaskStateBase
{
public:
    TaskStatus Status() const
    {
        std::lock_guard lock(_mutex);
        return _status;
    }
    bool IsCompleted() const { return Status() != TaskStatus::Pending; }
    std::exception_ptr Error() const
    {
        std::lock_guard lock(_mutex);
        return _error;
    }

    /// Registers a coroutine to resume on completion; false when the task has already completed (the
    /// caller then goes on without suspending).
    bool TryAwait(std::coroutine_handle<> handle)
    {
        std::lock_guard lock(_mutex);
        if (_status != TaskStatus::Pending)
        {
            return false;
        }
        _continuations.emplace_back(handle);
        return true;
    }

    /// Calls `callback` on completion, or now when the task has completed.
    void OnCompleted(std::function<void()> callback)
    {
        {
            std::lock_guard lock(_mutex);
            if (_status == TaskStatus::Pending)
            {
                _continuations.emplace_back(std::move(callback));
                return;
            }
        }
        Continuation(std::move(callback)).Run();
    }

protected:
    template <typename Fill> bool TryComplete(TaskStatus status, std::exception_ptr error, Fill&& fill)
    {
        std::vector<Continuation> continuations;
        {
            std::lock_guard lock(_mutex);
            if (_status != TaskStatus::Pending)
            {
                return false;
            }
            fill();
            _error = std::move(error);
            _status = status;
            continuations.swap(_continuations);
        }
        RunContinuations(std::move(continuations));
        return true;
    }

    void ThrowIfFailed() const
    {
        std::lock_guard lock(_mutex);
        if (_status == TaskStatus::Pending)
        {
            throw InvalidOperationException("The task has not completed yet.");
        }
        if (_error)
        {
            std::rethrow_exception(_error);
        }
    }

private:
    static void RunContinuations(std::vector<Continuation> continuations)
    {
        if (continuations.empty())
        {
            return;
        }
        auto& dispatcher = MainThreadDispatcher::Instance();
        if (dispatcher.IsMainThread())
        {
            for (auto& continuation : continuations)
            {
                continuation.Run();
            }
            return;
        }
        for (auto& continuation : continuations)
        {
            auto moved = std::make_shared<Continuation>(std::move(continuation));
            dispatcher.Post([moved] { moved->Run(); });
        }
    }

    mutable std::mutex _mutex;
    TaskStatus _status = TaskStatus::Pending;
    std::exception_ptr _error;
    std::vector<Continuation> _continuations;
};

inline std::exception_ptr CanceledError()
{
    return std::make_exception_ptr(OperationCanceledException());
}

/// Whether an error means cancellation rather than failure.
inline bool IsCancellation(const std::exception_ptr& error)
{
    try
    {
        std::rethrow_exception(error);
    }
    catch (const OperationCanceledException&)
    {
        return true;
    }
    catch (...)
    {
        return false;
    }
}

template <typename T> class TaskState : public TaskStateBase
{
public:
    bool TrySetResult(T value)
    {
        return TryComplete(TaskStatus::Succeeded, nullptr, [&] { _value.emplace(std::move(value)); });
    }
    bool TrySetException(std::exception_ptr error)
    {
        const TaskStatus status = IsCancellation(error) ? TaskStatus::Canceled : TaskStatus::Faulted;
        return TryComplete(status, std::move(error), [] {});
    }
    bool TrySetCanceled()
    {
        return TryComplete(TaskStatus::Canceled, CanceledError(), [] {});
    }
    T Result() const
    {
        ThrowIfFailed();
        return *_value;
    }

private:
    std::optional<T> _value;
};

template <> class TaskState<void> : public TaskStateBase
{
public:
    bool TrySetResult()
    {
        return TryComplete(TaskStatus::Succeeded, nullptr, [] {});
    }
    bool TrySetException(std::exception_ptr error)
    {
        const TaskStatus status = IsCancellation(error) ? TaskStatus::Canceled : TaskStatus::Faulted;
        return TryComplete(status, std::move(error), [] {});
    }
    bool TrySetCanceled()
    {
        return TryComplete(TaskStatus::Canceled, CanceledError(), [] {});
    }
    void Result() const { ThrowIfFailed(); }
};

template <typename T> class PromiseBase
{
public:
    Task<T> get_return_object() { return Task<T>(_state); }
    // Tasks are hot: the body runs until its first suspension when the task is created.
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() { _state->TrySetException(std::current_exception()); }

protected:
    std::shared_ptr<TaskState<T>> _state = std::make_shared<TaskState<T>>();
};

template <typename T> class Promise : public PromiseBase<T>
{
public:
    void return_value(T value) { this->_state->TrySetResult(std::move(value)); }
};

template <> class Promise<void> : public PromiseBase<void>
{
public:
    void return_void() { _state->TrySetResult(); }
};

} // namespace Detail

/// An asynchronous operation that yields a `T` (or nothing). Tasks start when created, may be awaited
/// by any number of coroutines, and end in one of three ways: succeeded, faulted (the error travels to
/// every awaiter through `co_await`) or cancelled (awaiters get `OperationCanceledException`).
/// Continuations run on the main thread: inline when the task completes there, otherwise posted.
/// An error thrown inside a task's body fails the task, even before its first suspension. An operation
/// that must throw to its caller instead checks its arguments in a plain function and then calls the
/// coroutine that does the work.
/// A coroutine lambda keeps its captures in the closure object, so the closure must outlive the task
/// (name it; never call a capturing coroutine lambda as a temporary).
template <typename T> class Task
{
public:
    using promise_type = Detail::Promise<T>;
    using ValueType = T;

    /// An empty task, which has no operation behind it; `IsValid` is false.
    Task() = default;
    explicit Task(std::shared_ptr<Detail::TaskState<T>> state) : _state(std::move(state)) {}

    template <typename U = T>
    requires(!std::is_void_v<U>) static Task FromResult(U value)
    {
        auto state = std::make_shared<Detail::TaskState<T>>();
        state->TrySetResult(std::move(value));
        return Task(std::move(state));
    }
    static Task CompletedTask() requires std::is_void_v<T>
    {
        auto state = std::make_shared<Detail::TaskState<T>>();
        state->TrySetResult();
        return Task(std::move(state));
    }
    static Task FromException(std::exception_ptr error)
    {
        auto state = std::make_shared<Detail::TaskState<T>>();
        state->TrySetException(std::move(error));
        return Task(std::move(state));
    }
    template <typename E> static Task FromException(E error)
    {
        return FromException(std::make_exception_ptr(error));
    }
    static Task FromCanceled()
    {
        auto state = std::make_shared<Detail::TaskState<T>>();
        state->TrySetCanceled();
        return Task(std::move(state));
    }

    bool IsValid() const { return _state != nullptr; }
    TaskStatus Status() const { return _state->Status(); }
    bool IsCompleted() const { return _state->IsCompleted(); }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    /// The error of a faulted or cancelled task, else empty.
    std::exception_ptr Exception() const { return _state->Error(); }

    /// The result of a completed task; rethrows its error; InvalidOperationException while pending.
    T Result() const { return _state->Result(); }

    /// Calls `callback` with this task once it has completed (at once if it has).
    void ContinueWith(std::function<void(const Task&)> callback) const
    {
        _state->OnCompleted([task = *this, callback = std::move(callback)] { callback(task); });
    }

    bool operator==(const Task& other) const { return _state == other._state; }

    auto operator co_await() const noexcept
    {
        struct Awaiter
        {
            std::shared_ptr<Detail::TaskState<T>> state;
            bool await_ready() const { return state->IsCompleted(); }
            bool await_suspend(std::coroutine_handle<> handle) { return state->TryAwait(handle); }
            T await_resume() const { return state->Result(); }
        };
        return Awaiter{_state};
    }

private:
    template <typename> friend class TaskCompletionSource;
    std::shared_ptr<Detail::TaskState<T>> _state;
};

} // namespace Runtime
