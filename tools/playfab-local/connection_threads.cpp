#include "tools/playfab-local/connection_threads.h"

#include <system_error>

namespace PlayFabLocal
{

ConnectionThreads::~ConnectionThreads()
{
    shutdown();
}

void ConnectionThreads::enqueue(std::function<void()> work)
{
    std::lock_guard lock{_mutex};
    _queue.push_back(std::move(work));
    // Each idle thread takes one piece of queued work; a piece no idle thread will take gets a new one.
    if (_queue.size() > _idle && _threads.size() < _maxThreads)
    {
        try
        {
            _threads.emplace_back([this] { Run(); });
            return;
        }
        catch (const std::system_error&)
        {
            // No thread to be had now: the work waits for one of the running threads.
        }
    }
    _wake.notify_one();
}

void ConnectionThreads::shutdown()
{
    std::vector<std::thread> threads;
    {
        std::lock_guard lock{_mutex};
        _stopping = true;
        threads = std::move(_threads);
        _threads.clear();
    }
    _wake.notify_all();
    for (std::thread& thread : threads)
    {
        thread.join();
    }
}

void ConnectionThreads::Run()
{
    std::unique_lock lock{_mutex};
    for (;;)
    {
        ++_idle;
        _wake.wait(lock, [this] { return !_queue.empty() || _stopping; });
        --_idle;
        if (_queue.empty())
        {
            return;
        }
        std::function<void()> work = std::move(_queue.front());
        _queue.pop_front();
        lock.unlock();
        work();
        lock.lock();
    }
}

} // namespace PlayFabLocal
