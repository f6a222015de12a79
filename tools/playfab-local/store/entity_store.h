#pragma once

#include "tools/playfab-local/sqlite_database.h"
#include "tools/playfab-local/time_format.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace PlayFabLocal
{

/// A JSON object of an entity profile, kept as JSON text.
struct EntityObject
{
    std::string name;
    std::string json;
};

/// A committed file of an entity profile.
struct EntityFile
{
    std::string name;
    std::int64_t size = 0;
    std::string checksum;
    TimePoint lastModified;
    std::string downloadToken; ///< the secret part of its download address
};

/// A begun upload, waiting for its bytes and its finalize call.
struct PendingUpload
{
    std::string entityId;
    std::string name;
    std::string uploadToken; ///< the secret part of its upload address
    TimePoint started;
    bool uploaded = false;
};

/// Entity profiles: their profile version, objects, files and pending uploads.
class EntityStore
{
public:
    explicit EntityStore(SqliteDatabase& database);

    /// The profile version; 0 for an entity that has never changed.
    std::int32_t ProfileVersion(std::string_view entityId);
    /// Raises the profile version by one and yields it.
    std::int32_t RaiseProfileVersion(std::string_view entityId);

    std::vector<EntityObject> Objects(std::string_view entityId);
    std::optional<std::string> ObjectJson(std::string_view entityId, std::string_view name);
    void PutObject(std::string_view entityId, std::string_view name, std::string_view json);
    void DeleteObject(std::string_view entityId, std::string_view name);

    std::vector<EntityFile> Files(std::string_view entityId);
    bool HasFile(std::string_view entityId, std::string_view name);
    void PutFile(std::string_view entityId, std::string_view name, std::string_view bytes,
                 std::string_view checksum, TimePoint now, std::string_view downloadToken);
    void DeleteFile(std::string_view entityId, std::string_view name);
    /// The bytes behind a download token.
    std::optional<std::string> FileBytes(std::string_view downloadToken);

    std::optional<PendingUpload> FindPending(std::string_view entityId, std::string_view name);
    std::optional<PendingUpload> FindPendingByToken(std::string_view uploadToken);
    /// Begins (or restarts) the upload of one file.
    void BeginUpload(std::string_view entityId, std::string_view name, std::string_view uploadToken,
                     TimePoint now);
    void StoreUploadedBytes(std::string_view uploadToken, std::string_view bytes);
    std::string PendingBytes(std::string_view entityId, std::string_view name);
    void RemovePending(std::string_view entityId, std::string_view name);

private:
    SqliteDatabase& _database;
};

} // namespace PlayFabLocal
