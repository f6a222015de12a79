// bench-deps: corvex
// LocalFileStorage writes and reads of 1 KiB and 1 MiB values beside plain POSIX calls on the same bytes:
// write, fsync and rename of a temporary file for a write, open, read and close for a read. Each
// iteration handles a batch of values under distinct keys; ours queues the batch on the storage's file
// thread and waits on the main thread, the baseline does the same calls one after another. They are timed
// in turn on every iteration; "vs_posix" is ours' time over the plain calls'.
#include "bench/paired_run.h"
#include "corvex/environment/corvex_environment.h"
#include "corvex/storage/file_worker.h"
#include "corvex/storage/local_file_storage.h"
#include "runtime/main_thread_dispatcher.h"
#include "runtime/task_completion_source.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Dunmarrow::Corvex;
using namespace Dunmarrow::Corvex::Storage;
namespace fs = std::filesystem;

namespace
{

// A folder of its own under the temporary folder for the whole run.
const fs::path& Folder()
{
    static const fs::path s_folder = []
    {
        std::string pattern = (fs::temp_directory_path() / "tarn-storage-bench-XXXXXX").string();
        return fs::path(::mkdtemp(pattern.data()));
    }();
    return s_folder;
}

LocalFileStorage& Storage()
{
    static LocalFileStorage s_storage(std::make_shared<DefaultEnvironment>("bench", Folder().string(),
                                                                           "Development",
                                                                           RuntimePlatform::LinuxPlayer),
                                      nullptr, false);
    return s_storage;
}

std::vector<std::byte> Value(size_t size)
{
    return std::vector<std::byte>(size, std::byte{0x5A});
}

template <typename T> void WaitAll(const std::vector<Runtime::Task<T>>& tasks)
{
    for (const auto& task : tasks)
    {
        while (!task.IsCompleted())
        {
            Runtime::MainThreadDispatcher::Instance().Pump();
            std::this_thread::yield();
        }
        task.Result();
    }
}

void Report(benchmark::State& state)
{
    const int64_t values = state.iterations() * state.range(1);
    state.SetItemsProcessed(values);
    state.SetBytesProcessed(values * state.range(0));
}

// What a write does, in plain calls: a temporary file written and flushed to disk, renamed over the value.
void PosixWrite(const std::string& name, std::span<const std::byte> value)
{
    const std::string path = (Folder() / name).string();
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (::write(fd, value.data(), value.size()) != static_cast<ssize_t>(value.size()) || ::fsync(fd) != 0)
    {
        throw std::runtime_error("write failed");
    }
    ::close(fd);
    ::rename(temporary.c_str(), path.c_str());
}

void PosixWrites(const std::string& prefix, std::span<const std::byte> value, int64_t batch)
{
    for (int64_t index = 0; index < batch; ++index)
    {
        PosixWrite(prefix + std::to_string(index), value);
    }
}

// Beside the plain calls on the calling thread, and beside the same plain calls with each value's queued on
// the storage's file thread like a storage write and waited for the same way: the floor that keeping the
// flush to disk off the calling thread puts under any writer ("vs_posix" over "vs_posix_on_file_thread").
void BM_Write(benchmark::State& state)
{
    const auto value = Value(static_cast<size_t>(state.range(0)));
    const int64_t batch = state.range(1);
    Bench::RunCompared(state, Bench::Ratio::Time,
                       [&]
                       {
                           std::vector<Runtime::Task<>> tasks;
                           for (int64_t index = 0; index < batch; ++index)
                           {
                               tasks.push_back(Storage().WriteAsync("value " + std::to_string(index), value));
                           }
                           WaitAll(tasks);
                       },
                       {{"posix", [&] { PosixWrites("posix ", value, batch); }},
                        {"posix_on_file_thread", [&]
                         {
                             std::vector<Runtime::Task<>> tasks;
                             for (int64_t index = 0; index < batch; ++index)
                             {
                                 Runtime::TaskCompletionSource<> completion;
                                 FileWorker::Shared().Post(
                                     [completion, name = "posix thread " + std::to_string(index), &value]
                                     {
                                         PosixWrite(name, value);
                                         completion.TrySetResult();
                                     });
                                 tasks.push_back(completion.Task());
                             }
                             WaitAll(tasks);
                         }}});
    Report(state);
}

std::string PosixReadPath(int64_t index)
{
    return (Folder() / ("posix read " + std::to_string(index))).string();
}

// Like the storage's results, the values of one batch are all kept until the batch is done, and then let
// go of, so that neither side finds the other's freed blocks in a different state of the heap.
void PosixReads(int64_t batch)
{
    std::vector<std::unique_ptr<std::byte[]>> values;
    for (int64_t index = 0; index < batch; ++index)
    {
        const int fd = ::open(PosixReadPath(index).c_str(), O_RDONLY | O_CLOEXEC);
        struct stat status = {};
        ::fstat(fd, &status);
        values.push_back(std::make_unique_for_overwrite<std::byte[]>(static_cast<size_t>(status.st_size)));
        if (::read(fd, values.back().get(), static_cast<size_t>(status.st_size)) != status.st_size)
        {
            throw std::runtime_error("read failed");
        }
        ::close(fd);
    }
}

void BM_Read(benchmark::State& state)
{
    const auto value = Value(static_cast<size_t>(state.range(0)));
    const int64_t batch = state.range(1);
    for (int64_t index = 0; index < batch; ++index)
    {
        WaitAll(std::vector{Storage().WriteAsync("read " + std::to_string(index), value)});
        const int fd = ::open(PosixReadPath(index).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        benchmark::DoNotOptimize(::write(fd, value.data(), value.size()));
        ::close(fd);
    }
    Bench::RunPaired(
        state, "posix", Bench::Ratio::Time,
        [&]
        {
            std::vector<Runtime::Task<StorageData>> tasks;
            for (int64_t index = 0; index < batch; ++index)
            {
                tasks.push_back(Storage().ReadAsync("read " + std::to_string(index)));
            }
            WaitAll(tasks);
        },
        [&] { PosixReads(batch); });
    Report(state);
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"bytes", "batch"});
    for (const int64_t size : {int64_t{1} << 10, int64_t{1} << 20})
    {
        for (const int64_t batch : {1, 8})
        {
            benchmark->Args({size, batch});
        }
    }
}

// Removes the folder when the program ends.
const struct Cleanup
{
    ~Cleanup()
    {
        std::error_code error;
        fs::remove_all(Folder(), error);
    }
} s_cleanup;

} // namespace

BENCHMARK(BM_Write)->Apply(Sizes)->UseManualTime();
BENCHMARK(BM_Read)->Apply(Sizes)->UseManualTime();
