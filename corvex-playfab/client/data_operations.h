#pragma once

#include "corvex-playfab/client/backend_operation.h"
#include "corvex-playfab/client/models/entity_file_models.h"
#include "corvex-playfab/client/models/entity_object_models.h"

#include <tuple>

namespace Dunmarrow::Corvex::PlayFab::Backend
{

/// Cancels a begun file upload.
struct AbortFileUploads : Operation<AbortFileUploadsRequest, AbortFileUploadsResponse>
{
    static constexpr OperationInfo INFO{"/File/AbortFileUploads", AuthKind::EntityToken};
};

/// Deletes files.
struct DeleteFiles : Operation<DeleteFilesRequest, DeleteFilesResponse>
{
    static constexpr OperationInfo INFO{"/File/DeleteFiles", AuthKind::EntityToken};
};

/// Commits a begun file upload.
struct FinalizeFileUploads : Operation<FinalizeFileUploadsRequest, FinalizeFileUploadsResponse>
{
    static constexpr OperationInfo INFO{"/File/FinalizeFileUploads", AuthKind::EntityToken};
};

/// Lists the entity's files.
struct GetFiles : Operation<GetFilesRequest, GetFilesResponse>
{
    static constexpr OperationInfo INFO{"/File/GetFiles", AuthKind::EntityToken};
};

/// Begins a file upload.
struct InitiateFileUploads : Operation<InitiateFileUploadsRequest, InitiateFileUploadsResponse>
{
    static constexpr OperationInfo INFO{"/File/InitiateFileUploads", AuthKind::EntityToken};
};

/// Reads the entity's objects.
struct GetObjects : Operation<GetObjectsRequest, GetObjectsResponse>
{
    static constexpr OperationInfo INFO{"/Object/GetObjects", AuthKind::EntityToken};
};

/// Writes the entity's objects.
struct SetObjects : Operation<SetObjectsRequest, SetObjectsResponse>
{
    static constexpr OperationInfo INFO{"/Object/SetObjects", AuthKind::EntityToken};
};

/// Every operation of this API that the services call, for checks that walk them all.
using DataOperations = std::tuple<AbortFileUploads, DeleteFiles, FinalizeFileUploads, GetFiles,
                                  InitiateFileUploads, GetObjects, SetObjects>;

} // namespace Dunmarrow::Corvex::PlayFab::Backend
