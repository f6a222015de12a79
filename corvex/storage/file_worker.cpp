#include "corvex/storage/file_worker.h"

#include <chrono>

namespace Dunmarrow::Corvex::Storage
{
namespace
{

constexpr std::chrono::microseconds WATCH_BEFORE_SLEEPING{50};

} // namespace

FileWorker& FileWorker::Shared()
{
    static FileWorker s_worker;
    return s_worker;
}

FileWorker::FileWorker() : _thread([this] { Run(); }) {}

FileWorker::~FileWorker()
{
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

void FileWorker::Post(std::function<void()> work)
{
    bool sleeping = false;
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(std::move(work));
        ++_queued;
        _unfinished.fetch_add(1, std::memory_order_relaxed);
        sleeping = _sleeping;
    }
    if (sleeping)
    {
        _wake.notify_one();
    }
}

bool FileWorker::AwaitWorkBriefly() const
{
    const auto until = std::chrono::steady_clock::now() + WATCH_BEFORE_SLEEPING;
    while (_queued.load(std::memory_order_acquire) == 0)
    {
        if (std::chrono::steady_clock::now() >= until)
        {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

void FileWorker::Run()
{
    std::unique_lock lock(_mutex);
    while (true)
    {
        if (!_queue.empty())
        {
            std::function<void()> work = std::move(_queue.front());
            _queue.pop_front();
            --_queued;
            lock.unlock();
            work();
            _unfinished.fetch_sub(1, std::memory_order_release);
            lock.lock();
            continue;
        }
        if (_stopping)
        {
            return;
        }
        lock.unlock();
        const bool arrived = AwaitWorkBriefly();
        lock.lock();
        if (!arrived)
        {
            // `Post` reads `_sleeping` under the lock, so a job queued from here on wakes this thread.
            _sleeping = true;
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            _sleeping = false;
        }
    }
}

} // namespace Dunmarrow::Corvex::Storage
