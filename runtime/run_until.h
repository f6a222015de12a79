#pragma once

#include "runtime/main_thread_dispatcher.h"
#include "runtime/task.h"
#include "runtime/time_span.h"

#include <chrono>
#include <functional>
#include <thread>

namespace Runtime
{

/// Pumps the main-thread dispatcher on the calling thread until `done` holds or `timeout` of real time
/// has passed; returns whether `done` held. For tools and tests that run without a frame loop.
inline bool PumpUntil(const std::function<bool()>& done, TimeSpan timeout = TimeSpan::FromSeconds(10))
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(timeout.Ticks() / 10);
    auto& dispatcher = MainThreadDispatcher::Instance();
    while (!done())
    {
        if (std::chrono::steady_clock::now() >= deadline)
        {
            return false;
        }
        dispatcher.Pump();
        if (!done())
        {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    return true;
}

/// Pumps until `task` completes or `timeout` passes; returns whether it completed.
template <typename T> bool RunUntilComplete(const Task<T>& task, TimeSpan timeout = TimeSpan::FromSeconds(10))
{
    return PumpUntil([&task] { return task.IsCompleted(); }, timeout);
}

} // namespace Runtime
