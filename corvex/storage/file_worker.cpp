#include "corvex/storage/file_worker.h"

namespace Dunmarrow::Corvex::Storage
{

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
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(std::move(work));
    }
    _wake.notify_one();
}

void FileWorker::Run()
{
    std::unique_lock lock(_mutex);
    while (true)
    {
        _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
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

} // namespace Dunmarrow::Corvex::Storage
