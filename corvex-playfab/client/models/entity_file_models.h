#pragma once

#include "corvex-playfab/client/models/entity_models.h"
#include "corvex-playfab/client/wire_json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace Dunmarrow::Corvex::PlayFab::Backend
{

/// One file of an entity: name, size, checksum, download address and change time (UTC).
struct GetFileMetadata
{
    std::optional<std::string> Checksum;
    std::optional<std::string> DownloadUrl;
    std::optional<std::string> FileName;
    Runtime::DateTimeOffset LastModified;
    int32_t Size = 0;

    static constexpr auto Fields()
    {
        return std::tuple{Field("Checksum", &GetFileMetadata::Checksum),
                          Field("DownloadUrl", &GetFileMetadata::DownloadUrl),
                          Field("FileName", &GetFileMetadata::FileName),
                          Field("LastModified", &GetFileMetadata::LastModified),
                          Field("Size", &GetFileMetadata::Size)};
    }
};

/// Where one file of a begun upload is to be sent.
struct InitiateFileUploadMetadata
{
    std::optional<std::string> FileName;
    std::optional<std::string> UploadUrl;

    static constexpr auto Fields()
    {
        return std::tuple{Field("FileName", &InitiateFileUploadMetadata::FileName),
                          Field("UploadUrl", &InitiateFileUploadMetadata::UploadUrl)};
    }
};

/// Cancels a begun upload of the given files.
struct AbortFileUploadsRequest
{
    EntityKey Entity;
    std::vector<std::string> FileNames;
    std::optional<int32_t> ProfileVersion;

    static constexpr auto Fields()
    {
        return std::tuple{Field("Entity", &AbortFileUploadsRequest::Entity),
                          Field("FileNames", &AbortFileUploadsRequest::FileNames),
                          Field("ProfileVersion", &AbortFileUploadsRequest::ProfileVersion)};
    }
};

/// The entity's profile version after an abort.
struct AbortFileUploadsResponse
{
    std::optional<EntityKey> Entity;
    int32_t ProfileVersion = 0;

    static constexpr auto Fields()
    {
        return std::tuple{Field("Entity", &AbortFileUploadsResponse::Entity),
                          Field("ProfileVersion", &AbortFileUploadsResponse::ProfileVersion)};
    }
};

/// Begins an upload of the given files.
struct InitiateFileUploadsRequest
{
    EntityKey Entity;
    std::vector<std::string> FileNames;
    std::optional<int32_t> ProfileVersion;

    static constexpr auto Fields()
    {
        return std::tuple{Field("Entity", &InitiateFileUploadsRequest::Entity),
                          Field("FileNames", &InitiateFileUploadsRequest::FileNames),
                          Field("ProfileVersion", &InitiateFileUploadsRequest::ProfileVersion)};
    }
};

/// The upload locations of a begun upload and the profile version.
struct InitiateFileUploadsResponse
{
    std::optional<EntityKey> Entity;
    int32_t ProfileVersion = 0;
    std::optional<std::vector<InitiateFileUploadMetadata>> UploadDetails;

    static constexpr auto Fields()
    {
        return std::tuple{Field("Entity", &InitiateFileUploadsResponse::Entity),
                          Field("ProfileVersion", &InitiateFileUploadsResponse::ProfileVersion),
                          Field("UploadDetails", &InitiateFileUploadsResponse::UploadDetails)};
    }
};

/// Commits the uploaded files of a begun upload.
struct FinalizeFileUploadsRequest
{
    EntityKey Entity;
    std::vector<std::string> FileNames;
    int32_t ProfileVersion = 0;

    static constexpr auto Fields()
    {
        return std::tuple{Field("Entity", &FinalizeFileUploadsRequest::Entity),
                          Field("FileNames", &FinalizeFileUploadsRequest::FileNames),
                          Field("ProfileVersion", &FinalizeFileUploadsRequest::ProfileVersion)};
    }
};

/// The committed files and the new profile version.
struct FinalizeFileUploadsResponse
{
    std::optional<EntityKey> Entity;
    std::optional<JsonMap<GetFileMetadata>> Metadata;
    int32_t ProfileVersion = 0;

    static constexpr auto Fields()
    {
        return std::tuple{Field("Entity", &FinalizeFileUploadsResponse::Entity),
                          Field("Metadata", &FinalizeFileUploadsResponse::Metadata),
                          Field("ProfileVersion", &FinalizeFileUploadsResponse::ProfileVersion)};
    }
};

/// Deletes the given files of an entity.
struct DeleteFilesRequest
{
    EntityKey Entity;
    std::vector<std::string> FileNames;
    std::optional<int32_t> ProfileVersion;

    static constexpr auto Fields()
    {
        return std::tuple{Field("Entity", &DeleteFilesRequest::Entity),
                          Field("FileNames", &DeleteFilesRequest::FileNames),
                          Field("ProfileVersion", &DeleteFilesRequest::ProfileVersion)};
    }
};

/// The entity's profile version after a delete.
struct DeleteFilesResponse
{
    std::optional<EntityKey> Entity;
    int32_t ProfileVersion = 0;

    static constexpr auto Fields()
    {
        return std::tuple{Field("Entity", &DeleteFilesResponse::Entity),
                          Field("ProfileVersion", &DeleteFilesResponse::ProfileVersion)};
    }
};

/// Asks for all files of an entity.
struct GetFilesRequest
{
    EntityKey Entity;

    static constexpr auto Fields() { return std::tuple{Field("Entity", &GetFilesRequest::Entity)}; }
};

/// An entity's files and its profile version.
struct GetFilesResponse
{
    std::optional<EntityKey> Entity;
    std::optional<JsonMap<GetFileMetadata>> Metadata;
    int32_t ProfileVersion = 0;

    static constexpr auto Fields()
    {
        return std::tuple{Field("Entity", &GetFilesResponse::Entity),
                          Field("Metadata", &GetFilesResponse::Metadata),
                          Field("ProfileVersion", &GetFilesResponse::ProfileVersion)};
    }
};

} // namespace Dunmarrow::Corvex::PlayFab::Backend
