#pragma once

#include "runtime/time_span.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace Runtime
{

/// The queue through which work reaches the main thread. The frame loop calls `Pump` once per frame;
/// each pump runs the work posted before it started, then the timers that are due by the dispatcher's
/// clock, then the pollers. `Post` may be called from any thread; everything else belongs to the main
/// thread.
class MainThreadDispatcher
{
public:
    using TimerId = uint64_t;
    using PollerId = uint64_t;

    /// The process-wide dispatcher; the thread that runs static initialisation is the main thread until
    /// `SetMainThread` says otherwise.
    static MainThreadDispatcher& Instance();

    /// Makes the calling thread the main thread.
    void SetMainThread();
    bool IsMainThread() const;

    /// Queues work for the next pump. Thread-safe.
    void Post(std::function<void()> work);

    /// Runs `work` at the first pump at which `Now()` has passed now + `delay`. Timers due at the same
    /// moment run in the order they were scheduled.
    TimerId Schedule(TimeSpan delay, std::function<void()> work);
    /// Forgets a timer that has not run yet; unknown ids are ignored.
    void CancelTimer(TimerId id);

    /// Work to run on every pump (transports, polling of outside events), until removed.
    PollerId AddPoller(std::function<void()> poller);
    void RemovePoller(PollerId id);

    /// The monotonic clock that timers follow: the frame loop installs its real-time clock; by default
    /// the machine's steady clock since the dispatcher was made. An empty function restores the default.
    void SetClock(std::function<TimeSpan()> clock);
    TimeSpan Now() const;

    /// Runs posted work, due timers and pollers once. Failures of the work are reported through
    /// `ReportUnobservedError` and never stop the pump.
    void Pump();

    /// Whether posted work or timers are waiting.
    bool HasPendingWork() const;

private:
    MainThreadDispatcher();

    struct TimerKey
    {
        TimeSpan due;
        TimerId id;
        auto operator<=>(const TimerKey&) const = default;
    };

    mutable std::mutex _mutex;
    std::thread::id _mainThread;
    std::vector<std::function<void()>> _posted;
    std::map<TimerKey, std::function<void()>> _timers;
    std::map<TimerId, TimeSpan> _timerDue;
    std::vector<std::pair<PollerId, std::function<void()>>> _pollers;
    std::function<TimeSpan()> _clock;
    std::chrono::steady_clock::time_point _start;
    uint64_t _nextId = 1;
};

/// Where failures nobody awaited end up (fire-and-forget tasks, failing posted work). The default
/// writes one line to standard error; the framework installs its logger.
void SetUnobservedErrorHandler(
    std::function<void(const std::exception_ptr&, const std::string& context)> handler);
void ReportUnobservedError(const std::exception_ptr& error, const std::string& context);

} // namespace Runtime
