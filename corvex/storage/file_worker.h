#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Dunmarrow::Corvex::Storage
{

/// One background thread that runs file work in the order it was queued, so that disk waits (a flush
/// to disk in particular) never hold up the main thread, and work on one file happens in call order.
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

private:
    void Run();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _queue;
    bool _stopping = false;
    std::thread _thread;
};

} // namespace Dunmarrow::Corvex::Storage
