#include "corvex/storage/local_file_storage.h"

#include "corvex/storage/file_io.h"
#include "corvex/storage/file_worker.h"
#include "corvex/storage/storage_exceptions.h"
#include "corvex/storage/storage_utility.h"
#include "foundation/buffers/utf8.h"
#include "runtime/errors.h"
#include "runtime/task_completion_source.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <type_traits>
#include <vector>

namespace Dunmarrow::Corvex::Storage
{
namespace
{

namespace fs = std::filesystem;

// "_" and the key's 32-digit hash after the readable part of a value's name.
constexpr size_t HASH_PART_BYTES = 33;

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
        throw FileIo::SystemError("Cannot read the size of", path);
    }
    if (status.st_size > INT_MAX)
    {
        throw IOException(Quoted(key) + " is too large to read.");
    }
    return static_cast<size_t>(status.st_size);
}

// The value's file opened for reading; fails as a read of a missing value does when there is none.
FileIo::FileDescriptor OpenValue(const std::string& path, std::string_view key)
{
    FileIo::FileDescriptor file = FileIo::OpenForReading(path);
    if (file.fd < 0)
    {
        if (errno == ENOENT)
        {
            throw FileNotFoundException(Quoted(key) + " does not exist.");
        }
        throw FileIo::SystemError("Cannot open", path);
    }
    return file;
}

// The length of the opened value file.
size_t OpenedLength(const FileIo::FileDescriptor& file, const std::string& path, std::string_view key)
{
    struct stat status = {};
    if (::fstat(file.fd, &status) != 0)
    {
        throw FileIo::SystemError("Cannot read the size of", path);
    }
    if (status.st_size > INT_MAX)
    {
        throw IOException(Quoted(key) + " is too large to read.");
    }
    return static_cast<size_t>(status.st_size);
}

std::unique_ptr<Buffers::IMemoryOwner> ValueBlock(Buffers::IMemoryPool* pool, size_t length)
{
    return pool != nullptr ? pool->Rent(length) : std::make_unique<HeapBlock>(length);
}

// Reads the whole file into `block`. Should the file have been replaced by one of another length since
// its length was taken, the block is exchanged for one that fits what was opened.
StorageData ReadFile(const std::string& path, std::string_view key,
                     std::unique_ptr<Buffers::IMemoryOwner> block, size_t length)
{
    const FileIo::FileDescriptor file = OpenValue(path, key);
    const size_t opened = OpenedLength(file, path, key);
    if (opened != length)
    {
        length = opened;
        if (length > block->Memory().size())
        {
            block = std::make_unique<HeapBlock>(length);
        }
    }
    FileIo::ReadAll(file.fd, block->Memory().first(length), path);
    return StorageData(std::move(block), static_cast<int>(length));
}

// A value file opened on the calling thread, its block, and how much of it is read.
struct OpenedRead
{
    FileIo::FileDescriptor file;
    std::unique_ptr<Buffers::IMemoryOwner> block;
    size_t length = 0;
    size_t done = 0;
};

// Runs `work` on the file thread; what it returns, or the error it raises, completes the task. Queued work
// must be copyable, so what it owns travels in shared holders.
template <typename T, typename Work> Runtime::Task<T> OnFileThread(Work work)
{
    Runtime::TaskCompletionSource<T> completion;
    FileWorker::Shared().Post(
        [completion, work = std::move(work)]
        {
            try
            {
                if constexpr (std::is_void_v<T>)
                {
                    work();
                    completion.TrySetResult();
                }
                else
                {
                    completion.TrySetResult(work());
                }
            }
            catch (...)
            {
                completion.TrySetException(std::current_exception());
            }
        });
    return completion.Task();
}

// Opens the value and reads on the calling thread what the system holds in memory; the rest of the read,
// if any, goes to the file thread. For a file thread with no work left.
Runtime::Task<StorageData> ReadFromMemoryFirst(const std::string& path, std::string_view key,
                                               Buffers::IMemoryPool* pool)
{
    auto read = std::make_shared<OpenedRead>(OpenedRead{OpenValue(path, key)});
    read->length = OpenedLength(read->file, path, key);
    // Taken here, on the calling thread, so that the block is made and given back on one thread.
    read->block = ValueBlock(pool, read->length);
    read->done = FileIo::ReadWithoutWaiting(read->file.fd, read->block->Memory().first(read->length), path);
    if (read->done == read->length)
    {
        return Runtime::Task<StorageData>::FromResult(
            StorageData(std::move(read->block), static_cast<int>(read->length)));
    }
    return OnFileThread<StorageData>(
        [read, path]
        {
            FileIo::ReadAll(read->file.fd,
                            read->block->Memory().subspan(read->done, read->length - read->done), path);
            return StorageData(std::move(read->block), static_cast<int>(read->length));
        });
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
    FileIo::RemoveLeftoverTemporaryFiles(_rootPath);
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
    FileIo::ReplaceFile(marker, std::as_bytes(std::span(version)));
    if (_logger)
    {
        _logger->LogDebug("Storage created. Version: '1'; Root path: " + _rootPath);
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
    return std::string(Buffers::Utf8::Prefix(readable, FileIo::MAX_FILE_NAME_BYTES - HASH_PART_BYTES)) + "_" +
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
    try
    {
        CheckKey(key);
        path = GetFilePath(key);
        // With no write of the file thread still to come, the file as it stands is the latest value, and
        // the part of it the system holds in memory is read here, without a hop to the file thread; only
        // what would wait for the disk goes there.
        if (FileWorker::Shared().IsIdle())
        {
            return ReadFromMemoryFirst(path, key, pool);
        }
        const size_t length = ValueLength(path, key);
        auto block = std::make_shared<std::unique_ptr<Buffers::IMemoryOwner>>(ValueBlock(pool, length));
        return OnFileThread<StorageData>([path, key = std::string(key), block, length]
                                         { return ReadFile(path, key, std::move(*block), length); });
    }
    catch (...)
    {
        return Failed<StorageData>(std::current_exception());
    }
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
    return OnFileThread<void>([path, bytes = std::vector<std::byte>(data.begin(), data.end())]
                              { FileIo::ReplaceFile(path, bytes); });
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
        FileIo::FileDescriptor file{::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666)};
        if (file.fd < 0)
        {
            throw FileIo::SystemError("Cannot create", path);
        }
    }
    return Runtime::Task<std::string>::FromResult("file://" + path);
}

} // namespace Dunmarrow::Corvex::Storage
