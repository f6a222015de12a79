#include "runtime/main_thread_dispatcher.h"

#include "runtime/errors.h"

#include <algorithm>
#include <cstdio>

namespace Runtime
{
namespace
{

std::mutex s_handlerMutex;
std::function<void(const std::exception_ptr&, const std::string&)> s_unobservedHandler;

void RunReporting(const std::function<void()>& work, const char* context)
{
    try
    {
        work();
    }
    catch (...)
    {
        ReportUnobservedError(std::current_exception(), context);
    }
}

// Made during static initialisation so that the process's main thread, not whichever thread happens to
// complete a task first, is the main thread.
[[maybe_unused]] const MainThreadDispatcher& s_madeOnTheMainThread = MainThreadDispatcher::Instance();

} // namespace

MainThreadDispatcher& MainThreadDispatcher::Instance()
{
    static MainThreadDispatcher s_instance;
    return s_instance;
}

MainThreadDispatcher::MainThreadDispatcher()
    : _mainThread(std::this_thread::get_id()), _start(std::chrono::steady_clock::now())
{
}

void MainThreadDispatcher::SetMainThread()
{
    std::lock_guard lock(_mutex);
    _mainThread = std::this_thread::get_id();
}

bool MainThreadDispatcher::IsMainThread() const
{
    std::lock_guard lock(_mutex);
    return _mainThread == std::this_thread::get_id();
}

void MainThreadDispatcher::Post(std::function<void()> work)
{
    std::lock_guard lock(_mutex);
    _posted.push_back(std::move(work));
}

MainThreadDispatcher::TimerId MainThreadDispatcher::Schedule(TimeSpan delay, std::function<void()> work)
{
    const TimeSpan due = Now() + std::max(delay, TimeSpan::Zero());
    std::lock_guard lock(_mutex);
    const TimerId id = _nextId++;
    _timers.emplace(TimerKey{due, id}, std::move(work));
    _timerDue.emplace(id, due);
    return id;
}

void MainThreadDispatcher::CancelTimer(TimerId id)
{
    std::function<void()> dropped;
    std::lock_guard lock(_mutex);
    const auto found = _timerDue.find(id);
    if (found == _timerDue.end())
    {
        return;
    }
    const auto timer = _timers.find(TimerKey{found->second, id});
    dropped = std::move(timer->second);
    _timers.erase(timer);
    _timerDue.erase(found);
}

MainThreadDispatcher::PollerId MainThreadDispatcher::AddPoller(std::function<void()> poller)
{
    std::lock_guard lock(_mutex);
    const PollerId id = _nextId++;
    _pollers.emplace_back(id, std::move(poller));
    return id;
}

void MainThreadDispatcher::RemovePoller(PollerId id)
{
    std::lock_guard lock(_mutex);
    std::erase_if(_pollers, [id](const auto& entry) { return entry.first == id; });
}

void MainThreadDispatcher::SetClock(std::function<TimeSpan()> clock)
{
    std::lock_guard lock(_mutex);
    _clock = std::move(clock);
}

TimeSpan MainThreadDispatcher::Now() const
{
    std::function<TimeSpan()> clock;
    {
        std::lock_guard lock(_mutex);
        clock = _clock;
    }
    if (clock)
    {
        return clock();
    }
    const auto elapsed = std::chrono::steady_clock::now() - _start;
    return TimeSpan(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count() / 100);
}

void MainThreadDispatcher::Pump()
{
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard lock(_mutex);
        posted.swap(_posted);
    }
    for (const auto& work : posted)
    {
        RunReporting(work, "posted work");
    }

    // Timers are taken one at a time so that a timer may schedule or cancel others.
    const TimeSpan now = Now();
    for (;;)
    {
        std::function<void()> work;
        {
            std::lock_guard lock(_mutex);
            if (_timers.empty() || _timers.begin()->first.due > now)
            {
                break;
            }
            auto first = _timers.begin();
            work = std::move(first->second);
            _timerDue.erase(first->first.id);
            _timers.erase(first);
        }
        RunReporting(work, "timer");
    }

    std::vector<std::pair<PollerId, std::function<void()>>> pollers;
    {
        std::lock_guard lock(_mutex);
        pollers = _pollers;
    }
    for (const auto& [id, poller] : pollers)
    {
        RunReporting(poller, "poller");
    }
}

bool MainThreadDispatcher::HasPendingWork() const
{
    std::lock_guard lock(_mutex);
    return !_posted.empty() || !_timers.empty();
}

void SetUnobservedErrorHandler(std::function<void(const std::exception_ptr&, const std::string&)> handler)
{
    std::lock_guard lock(s_handlerMutex);
    s_unobservedHandler = std::move(handler);
}

void ReportUnobservedError(const std::exception_ptr& error, const std::string& context)
{
    std::function<void(const std::exception_ptr&, const std::string&)> handler;
    {
        std::lock_guard lock(s_handlerMutex);
        handler = s_unobservedHandler;
    }
    if (handler)
    {
        handler(error, context);
        return;
    }
    std::fprintf(stderr, "Exception: unobserved failure in %s: %s\n", context.c_str(),
                 DescribeException(error).c_str());
}

} // namespace Runtime
