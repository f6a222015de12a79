#include "corvex/storage/file_io.h"

#include "foundation/buffers/utf8.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace Dunmarrow::Corvex::Storage::FileIo
{
namespace
{

constexpr std::string_view TEMPORARY_SUFFIX = ".tmp";

// Calls `call` again while it is interrupted by a signal; its last result.
template <typename Call> int Retrying(Call call)
{
    int result = 0;
    do
    {
        result = call();
    } while (result != 0 && errno == EINTR);
    return result;
}

// A name in the value's folder that no value file can have: value files never end in ".tmp". The process
// id and a counter keep it apart from every other writer's; it is cut to fit the file system.
std::string TemporaryPath(const std::string& path)
{
    static std::atomic<uint64_t> s_counter = 0;
    const size_t slash = path.rfind('/') + 1;
    const std::string suffix =
        "." + std::to_string(::getpid()) + "-" + std::to_string(++s_counter) + std::string(TEMPORARY_SUFFIX);
    const std::string_view name = std::string_view(path).substr(slash);
    return path.substr(0, slash) + "." +
           std::string(Buffers::Utf8::Prefix(name, MAX_FILE_NAME_BYTES - 1 - suffix.size())) + suffix;
}

// Creates a temporary file for `path` and locks it for as long as it is open, which tells every storage that
// opens the folder meanwhile that the file is a write in flight and not a crashed write's leftover. A file
// that such a storage removed just before the lock was taken is given up for a fresh one.
FileDescriptor CreateLockedTemporaryFile(const std::string& path, std::string& temporary)
{
    for (;;)
    {
        temporary = TemporaryPath(path);
        FileDescriptor file{::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)};
        if (file.fd < 0)
        {
            throw SystemError("Cannot create", temporary);
        }
        struct stat status = {};
        if (Retrying([&] { return ::flock(file.fd, LOCK_EX); }) != 0 || ::fstat(file.fd, &status) != 0)
        {
            const IOException error = SystemError("Cannot lock", temporary);
            ::unlink(temporary.c_str());
            throw error;
        }
        if (status.st_nlink > 0)
        {
            return file;
        }
    }
}

// Removes the temporary file at `path` unless a live writer holds its lock. The file is locked by this
// call before it goes, and only when the name still leads to the file that was locked: a writer that
// finished meanwhile has renamed it to a value's name.
void RemoveUnlessLocked(const std::string& path)
{
    FileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK)};
    if (file.fd < 0 || ::flock(file.fd, LOCK_EX | LOCK_NB) != 0)
    {
        return;
    }
    struct stat locked = {};
    struct stat named = {};
    if (::fstat(file.fd, &locked) == 0 && ::lstat(path.c_str(), &named) == 0 &&
        locked.st_dev == named.st_dev && locked.st_ino == named.st_ino)
    {
        ::unlink(path.c_str());
    }
}

} // namespace

void ReplaceFile(const std::string& path, std::span<const std::byte> bytes)
{
    std::string temporary;
    FileDescriptor file = CreateLockedTemporaryFile(path, temporary);
    try
    {
        WriteAll(file.fd, bytes, temporary);
        if (::fsync(file.fd) != 0)
        {
            throw SystemError("Cannot flush", temporary);
        }
        if (::rename(temporary.c_str(), path.c_str()) != 0)
        {
            throw SystemError("Cannot replace", path);
        }
    }
    catch (...)
    {
        ::unlink(temporary.c_str());
        throw;
    }
}

FileDescriptor::~FileDescriptor()
{
    if (fd >= 0)
    {
        ::close(fd);
    }
}

IOException SystemError(const std::string& what, const std::string& path)
{
    return IOException(what + " '" + path + "': " + std::strerror(errno));
}

void WriteAll(int fd, std::span<const std::byte> bytes, const std::string& path)
{
    while (!bytes.empty())
    {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            throw SystemError("Cannot write", path);
        }
        bytes = bytes.subspan(static_cast<size_t>(written));
    }
}

void ReadAll(int fd, std::span<std::byte> bytes, const std::string& path)
{
    while (!bytes.empty())
    {
        const ssize_t read = ::read(fd, bytes.data(), bytes.size());
        if (read < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            throw SystemError("Cannot read", path);
        }
        if (read == 0)
        {
            throw IOException("Unexpected end of file '" + path + "'");
        }
        bytes = bytes.subspan(static_cast<size_t>(read));
    }
}

FileDescriptor OpenForReading(const std::string& path)
{
    FileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOATIME)};
    if (file.fd < 0 && errno == EPERM)
    {
        // Only the owner of a file may leave its access time alone.
        file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    return file;
}

size_t ReadWithoutWaiting([[maybe_unused]] int fd, [[maybe_unused]] std::span<std::byte> bytes,
                          [[maybe_unused]] const std::string& path)
{
    size_t done = 0;
#if defined(RWF_NOWAIT) && (!defined(__ANDROID__) || __ANDROID_API__ >= 33)
    while (done < bytes.size())
    {
        const iovec part{bytes.data() + done, bytes.size() - done};
        // Offset -1: from the file's position, which moves on, so that a plain read can take over.
        const ssize_t read = ::preadv2(fd, &part, 1, -1, RWF_NOWAIT);
        if (read < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            if (errno == EAGAIN || errno == EOPNOTSUPP)
            {
                break;
            }
            throw SystemError("Cannot read", path);
        }
        if (read == 0)
        {
            break;
        }
        done += static_cast<size_t>(read);
    }
#endif
    return done;
}

void RemoveLeftoverTemporaryFiles(const std::string& folder)
{
    // A write cut short by a crash leaves its temporary file behind; nothing else here is named so. The
    // writes of other storages on this folder, in this process or another, hold their files locked.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    {
        const std::string name = entry.path().filename().string();
        if (name.starts_with('.') && name.ends_with(TEMPORARY_SUFFIX))
        {
            RemoveUnlessLocked(entry.path().string());
        }
    }
}

} // namespace Dunmarrow::Corvex::Storage::FileIo
