#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Dunmarrow::Corvex::Storage
{

/// One background thread that runs file work in the order it was queued, so that disk waits (a flush
/// to disk in particular) never hold up the main thread, and work on one file happens in call order.
/// After its queue runs dry the thread watches it for a few tens of microseconds before it sleeps, so
/// work that follows other work closely is picked up without the cost of waking a thread.
class FileWorker
{
public:
    /// The process-wide worker, started at first use; it finishes the queued work when the process ends.
    static FileWorker& Shared();

    FileWorker();
    ~FileWorker();
    FileWorker(const FileWorker&) = delete;
    FileWorker& operator=(const FileWorker&) = delete;

    /// Queues `work`; thread-safe. Work must not throw.
    void Post(std::function<void()> work);

    /// Whether all work queued so far has finished. Seen from the thread that queues work, true means that
    /// nothing queued earlier can still touch a file, so the files are as that work left them.
    bool IsIdle() const { return _unfinished.load(std::memory_order_acquire) == 0; }

private:
    void Run();
    // Watches the queue for a short while; true when work arrived.
    bool AwaitWorkBriefly() const;

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _queue;
    std::atomic<size_t> _queued = 0;
    /// Work queued and not yet finished (queued or running).
    std::atomic<size_t> _unfinished = 0;
    bool _sleeping = false;
    bool _stopping = false;
    std::thread _thread;
};

} // namespace Dunmarrow::Corvex::Storage
