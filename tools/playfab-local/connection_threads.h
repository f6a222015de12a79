#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace PlayFabLocal
{

/// The HTTP server's workers: a thread for every connection being served, up to `maxThreads`.
/// The server gives each accepted connection to one worker, which waits for the connection's
/// request for up to the keep-alive time; with a fixed handful of workers, a few dozen idle
/// connections held open would keep every request behind them waiting for seconds. Threads are
/// started as connections need them and kept for later ones; connections beyond `maxThreads`
/// wait for a free thread.
class ConnectionThreads final : public httplib::TaskQueue
{
public:
    explicit ConnectionThreads(std::size_t maxThreads) : _maxThreads(maxThreads) {}
    ConnectionThreads(const ConnectionThreads&) = delete;
    ConnectionThreads& operator=(const ConnectionThreads&) = delete;
    ~ConnectionThreads() override;

    void enqueue(std::function<void()> work) override;
    /// Runs the work still queued, then joins every thread. Safe to call more than once.
    void shutdown() override;

private:
    void Run();

    const std::size_t _maxThreads;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _queue;
    std::vector<std::thread> _threads;
    std::size_t _idle = 0;
    bool _stopping = false;
};

} // namespace PlayFabLocal
