#pragma once

#include "corvex/environment/corvex_environment.h"
#include "corvex/logging/logger.h"
#include "corvex/logging/logger_factory.h"
#include "corvex/storage/local_storage.h"
#include "runtime/type_info.h"

#include <memory>
#include <string>

namespace Dunmarrow::Corvex::Storage
{

/// Keeps each value in one file, byte for byte, in the folder content root / "localfilestorage" / title
/// id / environment name (absent parts left out), with the version marker ".storageversion" holding "1".
/// A value's file is named after its key: the key with invalid characters replaced by "_", then "_" and
/// the key's 32-digit hash; with `useEncryption` (the production environment) the hash alone. A readable
/// part that would make the name longer than 255 bytes is cut (between characters) to fit. Names can never
/// leave the folder. Writes, and the parts of reads that would wait for the disk, run on the storage's file
/// thread, in the order they were started. A write goes to a locked temporary file in the same folder, is
/// flushed to disk and then renamed over the old file, so an interrupted write leaves the old value or the
/// new one, never a mix. Opening a storage removes the temporary files that
/// crashed writes left behind, never one that another storage (in this process or another) is writing.
/// Operations are started from the main thread.
class LocalFileStorage final : public Runtime::Object, public ILocalStorage
{
public:
    using RuntimeType = Runtime::TypeDescription<LocalFileStorage, Runtime::Bases<ILocalStorage>>;

    static constexpr std::string_view RootFolderName = "localfilestorage";
    static constexpr std::string_view VersionFileName = ".storageversion";
    static constexpr std::string_view CurrentVersion = "1";

    /// Creates the folder and checks or writes the version marker. `loggerFactory` may be absent.
    LocalFileStorage(const std::shared_ptr<ICorvexEnvironment>& environment,
                     const std::shared_ptr<Logging::ILoggerFactory>& loggerFactory, bool useEncryption);

    /// The full path of the storage folder.
    const std::string& RootPath() const { return _rootPath; }

    /// Completes at once; false for an empty key.
    Runtime::Task<bool> ExistsAsync(std::string_view key,
                                    Runtime::CancellationToken cancellationToken = {}) override;
    /// Fails (through the task) with "Key cannot be null or empty.", with `FileNotFoundException` "Storage
    /// data with key '<key>' does not exist." or with `IOException` "Storage data with key '<key>' is too
    /// large to read." (over 2^31 - 1 bytes). `pool`, when given, is asked for the block on the calling
    /// thread; on failure the block goes back to it. With no write still under way, a value the system holds
    /// in memory is read at once and the task comes back completed; otherwise the read queues behind the
    /// writes started before it and may complete on the file thread.
    Runtime::Task<StorageData> ReadAsync(std::string_view key, Buffers::IMemoryPool* pool = nullptr,
                                         Runtime::CancellationToken cancellationToken = {}) override;
    /// Fails (through the task) with "Key cannot be null or empty.", or, with `overwrite` false and a value
    /// present, with `InvalidOperationException` "Storage data with key '<key>' already exists." (the
    /// file is left alone). May complete on the file thread.
    Runtime::Task<> WriteAsync(std::string_view key, std::span<const std::byte> data, bool overwrite = true,
                               Runtime::CancellationToken cancellationToken = {}) override;
    /// Completes at once; an empty key fails with "Key cannot be null or empty.".
    Runtime::Task<bool> DeleteAsync(std::string_view key,
                                    Runtime::CancellationToken cancellationToken = {}) override;
    /// "file://" followed by the file's full path; completes at once; an empty key fails as above.
    Runtime::Task<std::string> GetDataUriAsync(std::string_view key,
                                               Runtime::CancellationToken cancellationToken = {}) override;

private:
    std::string GetFileName(std::string_view key) const;
    std::string GetFilePath(std::string_view key) const;
    void CheckVersion();

    std::string _rootPath;
    std::shared_ptr<Logging::IDebugLogger> _logger;
    bool _useEncryption;
};

} // namespace Dunmarrow::Corvex::Storage
