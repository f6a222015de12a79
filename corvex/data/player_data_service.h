#pragma once

#include "corvex/core/corvex_service.h"
#include "corvex/data/object_update.h"
#include "corvex/data/versioned_results.h"
#include "runtime/cancellation.h"
#include "runtime/task.h"

#include <optional>
#include <string>
#include <vector>

namespace Dunmarrow::Corvex::Data
{

/// The framework's contract for data kept per player on the backend: small named objects (JSON values under
/// keys, read and written in batches) and files (uploaded in three steps, listed with download addresses).
///
/// A file upload is `BeginFileUploadsAsync` (one location per file), the transfer of the bytes to each
/// location with its method, then `EndFileUploadsAsync`, which commits the files; `AbortFileUploadsAsync`
/// cancels a begun upload (`PlayerDataServiceExtensions::UploadFileAsync` does all of it). An
/// expectedVersion makes a write fail with `DataVersionMismatch` when the stored version differs;
/// newerThanVersion asks only for data changed since then; an absent or empty version sets no condition
/// (what a backend supports of these is its implementation's to say). getAsSerialized asks for objects as
/// JSON text instead of parsed values. Failures come as `DataException`, or as the account errors of
/// authentication (banned, not found); a cancelled call is not withdrawn from the backend.
class IPlayerDataService : public ICorvexService
{
public:
    using Names = std::vector<std::string>;
    using Version = std::optional<std::string>;

    virtual Runtime::Task<GetFilesResult>
    GetFilesAsync(const Names& fileNames, Runtime::CancellationToken cancellationToken = {}) = 0;
    virtual Runtime::Task<AbortFileUploadsResult>
    AbortFileUploadsAsync(const Names& fileNames, const Version& expectedVersion,
                          Runtime::CancellationToken cancellationToken = {}) = 0;
    virtual Runtime::Task<BeginFileUploadsResult>
    BeginFileUploadsAsync(const Names& fileNames, const Version& expectedVersion,
                          Runtime::CancellationToken cancellationToken = {}) = 0;
    virtual Runtime::Task<EndFileUploadsResult>
    EndFileUploadsAsync(const Names& fileNames, const Version& expectedVersion,
                        Runtime::CancellationToken cancellationToken = {}) = 0;
    virtual Runtime::Task<DeleteFilesResult>
    DeleteFilesAsync(const Names& fileNames, const Version& expectedVersion,
                     Runtime::CancellationToken cancellationToken = {}) = 0;
    virtual Runtime::Task<GetObjectsResult>
    GetPlayerObjectsAsync(const Names& keys, bool getAsSerialized, const Version& newerThanVersion,
                          Runtime::CancellationToken cancellationToken = {}) = 0;
    virtual Runtime::Task<UpdateObjectsResult>
    UpdatePlayerObjectsAsync(const std::vector<ObjectUpdate>& updates, const Version& expectedVersion,
                             Runtime::CancellationToken cancellationToken = {}) = 0;
};

} // namespace Dunmarrow::Corvex::Data
