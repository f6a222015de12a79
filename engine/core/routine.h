#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Engine
{

/// `co_await WaitForSeconds{s}`: resume once `s` seconds of scaled time have passed (never in the
/// same frame).
struct WaitForSeconds
{
    float seconds = 0.0f;
};

/// `co_await WaitForSecondsRealtime{s}`: like `WaitForSeconds` on unscaled time.
struct WaitForSecondsRealtime
{
    float seconds = 0.0f;
};

/// `co_await WaitForFrames{n}`: resume `n` frames later (at least one).
struct WaitForFrames
{
    int frames = 1;
};

/// `co_await NextFrame{}`: resume in the next frame.
struct NextFrame
{
};

/// `co_await WaitUntil{condition}`: resume in the first later frame at which `condition()` is true.
struct WaitUntil
{
    std::function<bool()> condition;
};

/// A timed routine: a coroutine that a component runs with `StartRoutine` and that waits with the
/// awaitables above. Routines resume once per frame after the per-frame hooks, die with their component
/// and stop when their object is deactivated.
///
///     Engine::Routine Blink() { while (true) { Toggle(); co_await Engine::WaitForSeconds{0.5f}; } }
class Routine
{
public:
    enum class WaitKind
    {
        NextFrame,
        ScaledSeconds,
        UnscaledSeconds,
        Frames,
        Until,
    };

    struct promise_type
    {
        WaitKind waitKind = WaitKind::NextFrame;
        double waitSeconds = 0.0;
        int waitFrames = 0;
        std::function<bool()> waitCondition;
        std::exception_ptr error;

        Routine get_return_object()
        {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitForSeconds wait)
        {
            return Wait(WaitKind::ScaledSeconds, wait.seconds);
        }
        std::suspend_always await_transform(WaitForSecondsRealtime wait)
        {
            return Wait(WaitKind::UnscaledSeconds, wait.seconds);
        }
        std::suspend_always await_transform(WaitForFrames wait)
        {
            waitFrames = wait.frames < 1 ? 1 : wait.frames;
            return Wait(WaitKind::Frames, 0.0);
        }
        std::suspend_always await_transform(NextFrame) { return Wait(WaitKind::NextFrame, 0.0); }
        std::suspend_always await_transform(WaitUntil wait)
        {
            waitCondition = std::move(wait.condition);
            return Wait(WaitKind::Until, 0.0);
        }

    private:
        std::suspend_always Wait(WaitKind kind, double seconds)
        {
            waitKind = kind;
            waitSeconds = seconds;
            return {};
        }
    };

    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other)
        {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(_handle, {}); }
    explicit operator bool() const { return static_cast<bool>(_handle); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    void Destroy()
    {
        if (_handle)
        {
            _handle.destroy();
            _handle = {};
        }
    }

    Handle _handle;
};

/// Names a running routine for `StopRoutine`; 0 is no routine.
using RoutineId = uint64_t;
/// Names a scheduled call for `CancelInvoke`; 0 is no call.
using ScheduledCallId = uint64_t;

} // namespace Engine
