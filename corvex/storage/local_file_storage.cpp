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
#include <fstream>
#include <sstream>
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

IOException SystemError(const std::string& what, const fs::path& path)
{
    return IOException(what + " '" + path.string() + "': " + std::strerror(errno));
}

// Closes the descriptor when it goes out of scope.
struct FileDescriptor
{
    int fd = -1;
    ~FileDescriptor()
    {
        if (fd >= 0)
        {
            ::close(fd);
        }
    }
};

void WriteAll(int fd, std::span<const std::byte> bytes, const fs::path& path)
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

void ReadAll(int fd, std::span<std::byte> bytes, const fs::path& path)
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
            throw IOException("Unexpected end of file '" + path.string() + "'");
        }
        bytes = bytes.subspan(static_cast<size_t>(read));
    }
}

// A name in the value's folder that no value file can have: value files never end in ".tmp".
fs::path TemporaryPath(const fs::path& path)
{
    static std::atomic<uint64_t> s_counter = 0;
    return path.parent_path() / ("." + path.filename().string() + "." + std::to_string(::getpid()) + "-" +
                                 std::to_string(++s_counter) + std::string(TEMPORARY_SUFFIX));
}

// Writes `bytes` to a temporary file next to `path`, flushes it to disk and renames it over `path`.
void ReplaceFile(const fs::path& path, std::span<const std::byte> bytes)
{
    const fs::path temporary = TemporaryPath(path);
    try
    {
        FileDescriptor file{::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)};
        if (file.fd < 0)
        {
            throw SystemError("Cannot create", temporary);
        }
        WriteAll(file.fd, bytes, temporary);
        if (::fsync(file.fd) != 0)
        {
            throw SystemError("Cannot flush", temporary);
        }
        if (::close(std::exchange(file.fd, -1)) != 0)
        {
            throw SystemError("Cannot close", temporary);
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

StorageData ReadFile(const fs::path& path, std::string_view key, Buffers::IMemoryPool* pool)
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
    // The length is the opened file's own, so a file replaced meanwhile is read whole, old or new.
    struct stat status = {};
    if (::fstat(file.fd, &status) != 0)
    {
        throw SystemError("Cannot read the size of", path);
    }
    if (status.st_size > INT_MAX)
    {
        throw IOException(Quoted(key) + " is too large to read.");
    }
    const auto length = static_cast<size_t>(status.st_size);
    if (pool != nullptr)
    {
        std::unique_ptr<Buffers::IMemoryOwner> block = pool->Rent(length);
        ReadAll(file.fd, block->Memory().first(length), path);
        return StorageData(std::move(block), static_cast<int>(length));
    }
    std::vector<std::byte> block(length);
    ReadAll(file.fd, block, path);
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
    const fs::path marker = fs::path(_rootPath) / VersionFileName;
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
    // A write cut short by a crash leaves its temporary file behind; nothing else here is named so.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(_rootPath, error))
    {
        const std::string name = entry.path().filename().string();
        if (name.starts_with('.') && name.ends_with(TEMPORARY_SUFFIX))
        {
            fs::remove(entry.path(), error);
        }
    }
}

std::string LocalFileStorage::GetFileName(std::string_view key) const
{
    if (_useEncryption)
    {
        return StorageUtility::HashText(key);
    }
    return StorageUtility::ReplaceInvalidFileNameCharacters(key, U'_') + "_" + StorageUtility::HashText(key);
}

fs::path LocalFileStorage::GetFilePath(std::string_view key) const
{
    return fs::path(_rootPath) / GetFileName(key);
}

Runtime::Task<bool> LocalFileStorage::ExistsAsync(std::string_view key, Runtime::CancellationToken)
{
    return Runtime::Task<bool>::FromResult(!key.empty() && fs::exists(GetFilePath(key)));
}

Runtime::Task<StorageData> LocalFileStorage::ReadAsync(std::string_view key, Buffers::IMemoryPool* pool,
                                                       Runtime::CancellationToken)
{
    try
    {
        CheckKey(key);
    }
    catch (...)
    {
        return Failed<StorageData>(std::current_exception());
    }
    Runtime::TaskCompletionSource<StorageData> completion;
    FileWorker::Shared().Post(
        [completion, path = GetFilePath(key), key = std::string(key), pool]
        {
            try
            {
                completion.TrySetResult(ReadFile(path, key, pool));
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
    fs::path path;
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
    const fs::path path = GetFilePath(key);
    if (!fs::exists(path))
    {
        FileDescriptor file{::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666)};
        if (file.fd < 0)
        {
            throw SystemError("Cannot create", path);
        }
    }
    return Runtime::Task<std::string>::FromResult("file://" + path.string());
}

} // namespace Dunmarrow::Corvex::Storage
