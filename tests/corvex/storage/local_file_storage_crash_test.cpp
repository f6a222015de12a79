#include "corvex/storage/local_file_storage.h"
#include "corvex/storage/storage_utility.h"
#include "tests/corvex/storage/storage_test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <random>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace Dunmarrow::Corvex::Storage
{
namespace
{

namespace fs = std::filesystem;
using namespace Dunmarrow::Corvex::Testing;

// The child process of the crash test is this test program started again with this variable naming the
// folder; it writes values until it is killed and never reaches the tests.
constexpr const char* CHILD_FOLDER_VARIABLE = "TARN_STORAGE_CRASH_CHILD";
constexpr const char* KEY = "large value";

// Value number `round` is every byte set to its pattern, at a length that depends on the pattern too, so
// that a file mixing two values, or cut short, is told apart from every whole value.
unsigned PatternOf(unsigned round)
{
    return round % 200 + 1;
}
size_t LengthOf(unsigned pattern)
{
    return (4u << 20) + pattern * 4096;
}

std::vector<std::byte> ValueOf(unsigned pattern)
{
    return std::vector<std::byte>(LengthOf(pattern), std::byte(pattern));
}

// A failed write is written to "failed" and ends the child, which the tests see as a child that was no
// longer writing when they killed it.
[[noreturn]] void WriteUntilKilled(const fs::path& folder)
{
    LocalFileStorage storage(Environment(folder), nullptr, false);
    for (unsigned round = 1;; ++round)
    {
        const Runtime::Task<> write = storage.WriteAsync(KEY, ValueOf(PatternOf(round)));
        try
        {
            Runtime::RunUntilComplete(write, Runtime::TimeSpan::FromSeconds(60));
            write.Result();
        }
        catch (const std::exception& error)
        {
            std::ofstream(folder / "failed") << error.what();
            std::_Exit(1);
        }
        if (round == 1)
        {
            std::ofstream(folder / "ready") << "replaced once";
        }
    }
}

const bool s_isChild = []
{
    if (const char* folder = std::getenv(CHILD_FOLDER_VARIABLE))
    {
        WriteUntilKilled(folder);
    }
    return false;
}();

pid_t StartChild(const fs::path& folder)
{
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable)
    {
        environment.emplace_back(*variable);
    }
    environment.push_back(std::string(CHILD_FOLDER_VARIABLE) + "=" + folder.string());
    std::vector<char*> environmentPointers;
    for (std::string& variable : environment)
    {
        environmentPointers.push_back(variable.data());
    }
    environmentPointers.push_back(nullptr);
    std::string program = fs::read_symlink("/proc/self/exe").string();
    char* arguments[] = {program.data(), nullptr};
    pid_t child = 0;
    EXPECT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environmentPointers.data()),
              0);
    return child;
}

bool WaitFor(const fs::path& file, std::chrono::seconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!fs::exists(file))
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The pattern of a whole value in the file, or -1 when the file holds anything else.
int WholeValuePattern(const fs::path& file)
{
    std::ifstream input(file, std::ios::binary);
    std::vector<std::byte> bytes(fs::file_size(file));
    input.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (bytes.empty() || !input)
    {
        return -1;
    }
    const auto pattern = static_cast<unsigned>(bytes[0]);
    return bytes == ValueOf(pattern) ? static_cast<int>(pattern) : -1;
}

TEST(LocalFileStorageCrashTest, KilledWriterAlwaysLeavesTheOldOrTheNewValue)
{
    ASSERT_FALSE(s_isChild);
    TemporaryFolder folder;
    std::shared_ptr<LocalFileStorage> storage =
        std::make_shared<LocalFileStorage>(Environment(folder.Path()), nullptr, false);
    Await(storage->WriteAsync(KEY, ValueOf(0)));
    const fs::path file = fs::path(storage->RootPath()) / ("large_value_" + StorageUtility::HashText(KEY));
    std::mt19937 random(2024);
    for (int attempt = 0; attempt < 12; ++attempt)
    {
        fs::remove(folder.Path() / "ready");
        const pid_t child = StartChild(folder.Path());
        ASSERT_TRUE(WaitFor(folder.Path() / "ready", std::chrono::seconds(20)));
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 40));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child must still have been writing";

        const int pattern = WholeValuePattern(file);
        ASSERT_GE(pattern, 0) << "attempt " << attempt << " left a value that is neither old nor new";
        EXPECT_NE(pattern, 0) << "the child had replaced the first value before it was killed";
        // Opening the storage again clears what the killed write left behind.
        storage = std::make_shared<LocalFileStorage>(Environment(folder.Path()), nullptr, false);
        EXPECT_EQ(ToVector(Await(storage->ReadAsync(KEY)).Memory()), ValueOf(static_cast<unsigned>(pattern)));
    }
}

TEST(LocalFileStorageCrashTest, StorageOpenedByAnotherProcessLeavesAWriteInFlightAlone)
{
    ASSERT_FALSE(s_isChild);
    TemporaryFolder folder;
    const fs::path root = LocalFileStorage(Environment(folder.Path()), nullptr, false).RootPath();
    const fs::path failed = folder.Path() / "failed";
    const pid_t child = StartChild(folder.Path());
    ASSERT_TRUE(WaitFor(folder.Path() / "ready", std::chrono::seconds(20)));
    // Until the child is in the middle of a replacement, or has given up.
    const auto awaitWriteInFlight = [&]
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!HasTemporaryFile(root) && !fs::exists(failed) && std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return HasTemporaryFile(root);
    };
    const fs::path file = root / ("large_value_" + StorageUtility::HashText(KEY));
    int caught = 0;
    for (int opening = 0; opening < 10 && !fs::exists(failed); ++opening)
    {
        caught += awaitWriteInFlight() ? 1 : 0;
        LocalFileStorage(Environment(folder.Path()), nullptr, false);
    }
    // Until the write that was in flight during the last opening has replaced the file (or failed).
    const auto identity = [](const fs::path& path)
    {
        struct stat status = {};
        return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
    };
    const ino_t before = identity(file);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (identity(file) == before && !fs::exists(failed) && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_FALSE(fs::exists(failed)) << "the child's write failed: " << ReadText(failed);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the child must still have been writing";
    EXPECT_GT(caught, 0) << "no opening came while a write was in flight";
}

} // namespace
} // namespace Dunmarrow::Corvex::Storage
