#include "corvex/storage/file_io.h"
#include "corvex/storage/file_worker.h"
#include "corvex/storage/local_file_storage.h"
#include "corvex/storage/storage_exceptions.h"
#include "runtime/run_until.h"
#include "tests/corvex/storage/storage_test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/uio.h>
#include <unistd.h>

namespace Dunmarrow::Corvex::Storage
{
namespace
{

namespace fs = std::filesystem;
using namespace Dunmarrow::Corvex::Testing;

// A read takes the bytes the system holds in memory on the calling thread when the file thread has no
// work left, and hands the rest, or the whole read when work is queued, to the file thread.
class StorageReadPathTest : public ::testing::Test
{
protected:
    void AwaitIdleFileThread()
    {
        ASSERT_TRUE(Runtime::PumpUntil([] { return FileWorker::Shared().IsIdle(); },
                                       Runtime::TimeSpan::FromSeconds(20)));
    }

    // The one value file of the storage.
    fs::path ValueFile() const
    {
        for (const auto& entry : fs::directory_iterator(storage->RootPath()))
        {
            if (!entry.path().filename().string().starts_with('.'))
            {
                return entry.path();
            }
        }
        return {};
    }

    TemporaryFolder folder;
    std::shared_ptr<LocalFileStorage> storage =
        std::make_shared<LocalFileStorage>(Environment(folder.Path()), nullptr, false);
};

TEST_F(StorageReadPathTest, ReadStartedBehindAWriteOfItsKeySeesThatWrite)
{
    Await(storage->WriteAsync("key", Pattern(1000, 1)));
    for (unsigned round = 2; round < 6; ++round)
    {
        const auto value = Pattern((4u << 20) + round, round);
        const Runtime::Task<> write = storage->WriteAsync("key", value);
        const Runtime::Task<StorageData> read = storage->ReadAsync("key");
        EXPECT_EQ(ToVector(Await(read).Memory()), value) << round;
        Await(write);
    }
}

TEST_F(StorageReadPathTest, ValueInMemoryIsReadAtOnceWhenNothingIsQueued)
{
    const auto value = Pattern(5000, 3);
    Await(storage->WriteAsync("key", value));
    AwaitIdleFileThread();

    // Only where the file system hands over cached bytes without waiting can the read finish here.
    const FileIo::FileDescriptor probe{::open(ValueFile().c_str(), O_RDONLY | O_CLOEXEC)};
    std::byte first{};
    const iovec part{&first, 1};
    const bool offered = ::preadv2(probe.fd, &part, 1, 0, RWF_NOWAIT) == 1;

    const Runtime::Task<StorageData> read = storage->ReadAsync("key");
    if (offered)
    {
        EXPECT_TRUE(read.IsCompleted());
    }
    EXPECT_EQ(ToVector(Await(read).Memory()), value);
    EXPECT_THROW(Await(storage->ReadAsync("absent")), FileNotFoundException);
}

TEST_F(StorageReadPathTest, ValueTheSystemNoLongerHoldsIsReadWholeOnTheFileThread)
{
    const auto value = Pattern(3u << 20, 4);
    Await(storage->WriteAsync("key", value));
    AwaitIdleFileThread();
    // Written and flushed, so its pages are clean and the system may let them go when asked.
    {
        const FileIo::FileDescriptor file{::open(ValueFile().c_str(), O_RDONLY | O_CLOEXEC)};
        ASSERT_EQ(::posix_fadvise(file.fd, 0, 0, POSIX_FADV_DONTNEED), 0);
    }
    EXPECT_EQ(ToVector(Await(storage->ReadAsync("key")).Memory()), value);
}

} // namespace
} // namespace Dunmarrow::Corvex::Storage
