#include "corvex/storage/local_file_storage.h"

#include "corvex/storage/file_worker.h"
#include "corvex/storage/storage_exceptions.h"
#include "corvex/storage/storage_utility.h"
#include "runtime/errors.h"
#include "runtime/task_completion_source.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Dunmarrow::Corvex::Storage
{
namespace
{

namespace fs = std::filesystem;

constexpr std::string_view TEMPORARY_SUFFIX = ".tmp";

void CheckKey(std::string_view key)
{
    if (key.empty())
    {
        throw Runtime::ArgumentException("Key cannot be null or empty.", "key");
    }
}

std::string Quoted(std::string_view key)
{
    return "Storage data with key '" + std::string(key) + "'";
}

IOException SystemError(const std::string& what, const std::string& path)
{
    return IOException(what + " '" + path + "': " + std::strerror(errno));
}

// Closes the descriptor when it goes out of scope.
struct FileDescriptor
{
    int fd = -1;
    explicit FileDescriptor(int descriptor) : fd(descriptor) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (fd >= 0)
        {
            ::close(fd);
        }
    }
};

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

// The longest file name the file systems the game runs on take, in bytes.
constexpr size_t MAX_FILE_NAME_BYTES = 255;
// "_" and the key's 32-digit hash after the readable part of a value's name.
constexpr size_t HASH_PART_BYTES = 33;

// The longest start of `text` that fits `maxBytes` without splitting a UTF-8 sequence.
std::string_view Utf8Prefix(std::string_view text, size_t maxBytes)
{
    if (text.size() <= maxBytes)
    {
        return text;
    }
    size_t length = maxBytes;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
    {
        --length;
    }
    return text.substr(0, length);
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
           std::string(Utf8Prefix(name, MAX_FILE_NAME_BYTES - 1 - suffix.size())) + suffix;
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

// Writes `bytes` to a temporary file next to `path`, flushes it to disk and renames it over `path`. The
// temporary file stays locked until it has become `path`.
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

// A plain heap block that is not cleared first: a read fills all of it.
class HeapBlock final : public Buffers::IMemoryOwner
{
public:
    explicit HeapBlock(size_t size) : _bytes(std::make_unique_for_overwrite<std::byte[]>(size)), _size(size)
    {
    }
    std::span<std::byte> Memory() override { return {_bytes.get(), _size}; }

private:
    std::unique_ptr<std::byte[]> _bytes;
    size_t _size;
};

// The length of the value's file: the checks that come before any memory is taken.
size_t ValueLength(const std::string& path, std::string_view key)
{
    struct stat status = {};
    if (::stat(path.c_str(), &status) != 0)
    {
        if (errno == ENOENT)
        {
            throw FileNotFoundException(Quoted(key) + " does not exist.");
        }
        throw SystemError("Cannot read the size of", path);
    }
    if (status.st_size > INT_MAX)
    {
        throw IOException(Quoted(key) + " is too large to read.");
    }
    return static_cast<size_t>(status.st_size);
}

// Reads the whole file into `block`. Should the file have been replaced by one of another length since
// its length was taken, the block is exchanged for one that fits what was opened.
StorageData ReadFile(const std::string& path, std::string_view key,
                     std::unique_ptr<Buffers::IMemoryOwner> block, size_t length)
{
    FileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0)
    {
        if (errno == ENOENT)
        {
            throw FileNotFoundException(Quoted(key) + " does not exist.");
        }
        throw SystemError("Cannot open", path);
    }
    struct stat status = {};
    if (::fstat(file.fd, &status) != 0)
    {
        throw SystemError("Cannot read the size of", path);
    }
    if (static_cast<size_t>(status.st_size) != length)
    {
        if (status.st_size > INT_MAX)
        {
            throw IOException(Quoted(key) + " is too large to read.");
        }
        length = static_cast<size_t>(status.st_size);
        if (length > block->Memory().size())
        {
            block = std::make_unique<HeapBlock>(length);
        }
    }
    ReadAll(file.fd, block->Memory().first(length), path);
    return StorageData(std::move(block), static_cast<int>(length));
}

template <typename T> Runtime::Task<T> Failed(const std::exception_ptr& error)
{
    return Runtime::Task<T>::FromException(error);
}

} // namespace

LocalFileStorage::LocalFileStorage(const std::shared_ptr<ICorvexEnvironment>& environment,
                                   const std::shared_ptr<Logging::ILoggerFactory>& loggerFactory,
                                   bool useEncryption)
    : _useEncryption(useEncryption)
{
    if (!environment)
    {
        throw Runtime::ArgumentNullException("environment");
    }
    fs::path root;
    if (const auto& contentRoot = environment->ContentRootPath(); contentRoot && !contentRoot->empty())
    {
        root = *contentRoot;
    }
    root /= RootFolderName;
    for (const auto& part : {environment->TitleId(), environment->EnvironmentName()})
    {
        if (part && !part->empty())
        {
            root /= StorageUtility::ReplaceInvalidFileNameCharacters(*part, U'_');
        }
    }
    _rootPath = fs::absolute(root).lexically_normal().string();
    if (loggerFactory)
    {
        _logger =
            std::dynamic_pointer_cast<Logging::IDebugLogger>(loggerFactory->CreateLogger<LocalFileStorage>());
    }
    fs::create_directories(_rootPath);
    CheckVersion();
    RemoveLeftoverTemporaryFiles();
}

void LocalFileStorage::CheckVersion()
{
    const std::string marker = _rootPath + "/" + std::string(VersionFileName);
    if (fs::exists(marker))
    {
        std::ifstream input(marker, std::ios::binary);
        std::stringstream text;
        text << input.rdbuf();
        if (text.str() == CurrentVersion)
        {
            if (_logger)
            {
                _logger->LogDebug("Storage initialized. Version: '1'; Root path: " + _rootPath);
            }
            return;
        }
        if (_logger)
        {
            _logger->LogWarning("Existing storage version '" + text.str() +
                                "' is not compatible with current version '1', data may be lost.");
        }
        return;
    }
    const std::string version(CurrentVersion);
    ReplaceFile(marker, std::as_bytes(std::span(version)));
    if (_logger)
    {
        _logger->LogDebug("Storage created. Version: '1'; Root path: " + _rootPath);
    }
}

void LocalFileStorage::RemoveLeftoverTemporaryFiles() const
{
    // A write cut short by a crash leaves its temporary file behind; nothing else here is named so. The
    // writes of other storages on this folder, in this process or another, hold their files locked.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(_rootPath, error))
    {
        const std::string name = entry.path().filename().string();
        if (name.starts_with('.') && name.ends_with(TEMPORARY_SUFFIX))
        {
            RemoveUnlessLocked(entry.path().string());
        }
    }
}

std::string LocalFileStorage::GetFileName(std::string_view key) const
{
    if (_useEncryption)
    {
        return StorageUtility::HashText(key);
    }
    // Only a key too long for the file system loses the end of its readable part; the hash keeps it apart.
    const std::string readable = StorageUtility::ReplaceInvalidFileNameCharacters(key, U'_');
    return std::string(Utf8Prefix(readable, MAX_FILE_NAME_BYTES - HASH_PART_BYTES)) + "_" +
           StorageUtility::HashText(key);
}

std::string LocalFileStorage::GetFilePath(std::string_view key) const
{
    return _rootPath + "/" + GetFileName(key);
}

Runtime::Task<bool> LocalFileStorage::ExistsAsync(std::string_view key, Runtime::CancellationToken)
{
    return Runtime::Task<bool>::FromResult(!key.empty() && fs::exists(GetFilePath(key)));
}

Runtime::Task<StorageData> LocalFileStorage::ReadAsync(std::string_view key, Buffers::IMemoryPool* pool,
                                                       Runtime::CancellationToken)
{
    std::string path;
    size_t length = 0;
    std::unique_ptr<Buffers::IMemoryOwner> block;
    try
    {
        CheckKey(key);
        path = GetFilePath(key);
        length = ValueLength(path, key);
        // Taken here, on the calling thread, so that the block is made and given back on one thread.
        block = pool != nullptr ? pool->Rent(length) : std::make_unique<HeapBlock>(length);
    }
    catch (...)
    {
        return Failed<StorageData>(std::current_exception());
    }
    Runtime::TaskCompletionSource<StorageData> completion;
    // Queued work must be copyable, so the block travels in a shared holder.
    auto holder = std::make_shared<std::unique_ptr<Buffers::IMemoryOwner>>(std::move(block));
    FileWorker::Shared().Post(
        [completion, path = std::move(path), key = std::string(key), holder, length]
        {
            try
            {
                completion.TrySetResult(ReadFile(path, key, std::move(*holder), length));
            }
            catch (...)
            {
                completion.TrySetException(std::current_exception());
            }
        });
    return completion.Task();
}

Runtime::Task<> LocalFileStorage::WriteAsync(std::string_view key, std::span<const std::byte> data,
                                             bool overwrite, Runtime::CancellationToken)
{
    std::string path;
    try
    {
        CheckKey(key);
        path = GetFilePath(key);
        if (!overwrite && fs::exists(path))
        {
            throw Runtime::InvalidOperationException(Quoted(key) + " already exists.");
        }
    }
    catch (...)
    {
        return Failed<void>(std::current_exception());
    }
    Runtime::TaskCompletionSource<void> completion;
    FileWorker::Shared().Post(
        [completion, path, bytes = std::vector<std::byte>(data.begin(), data.end())]
        {
            try
            {
                ReplaceFile(path, bytes);
                completion.TrySetResult();
            }
            catch (...)
            {
                completion.TrySetException(std::current_exception());
            }
        });
    return completion.Task();
}

Runtime::Task<bool> LocalFileStorage::DeleteAsync(std::string_view key, Runtime::CancellationToken)
{
    CheckKey(key);
    return Runtime::Task<bool>::FromResult(fs::remove(GetFilePath(key)));
}

Runtime::Task<std::string> LocalFileStorage::GetDataUriAsync(std::string_view key, Runtime::CancellationToken)
{
    CheckKey(key);
    const std::string path = GetFilePath(key);
    if (!fs::exists(path))
    {
        FileDescriptor file{::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666)};
        if (file.fd < 0)
        {
            throw SystemError("Cannot create", path);
        }
    }
    return Runtime::Task<std::string>::FromResult("file://" + path);
}

} // namespace Dunmarrow::Corvex::Storage
