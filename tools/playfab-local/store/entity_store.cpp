#include "tools/playfab-local/store/entity_store.h"

namespace PlayFabLocal
{
namespace
{

constexpr const char* PENDING_COLUMNS = "SELECT entity_id, name, upload_token, started, content IS NOT NULL "
                                        "FROM pending_uploads WHERE ";

std::optional<PendingUpload> ReadPending(SqliteStatement& row)
{
    if (!row.Step())
    {
        return std::nullopt;
    }
    return PendingUpload{row.Text(0), row.Text(1), row.Text(2), FromUnixMilliseconds(row.Integer(3)),
                         row.Integer(4) != 0};
}

} // namespace

EntityStore::EntityStore(SqliteDatabase& database) : _database(database)
{
    _database.Execute(R"sql(
        CREATE TABLE IF NOT EXISTS entity_profiles (
            entity_id TEXT PRIMARY KEY,
            version INTEGER NOT NULL);
        CREATE TABLE IF NOT EXISTS entity_objects (
            entity_id TEXT NOT NULL,
            name TEXT NOT NULL,
            json TEXT NOT NULL,
            PRIMARY KEY (entity_id, name));
        CREATE TABLE IF NOT EXISTS entity_files (
            entity_id TEXT NOT NULL,
            name TEXT NOT NULL,
            size INTEGER NOT NULL,
            checksum TEXT NOT NULL,
            last_modified INTEGER NOT NULL,
            download_token TEXT NOT NULL UNIQUE,
            content BLOB NOT NULL,
            PRIMARY KEY (entity_id, name));
        CREATE TABLE IF NOT EXISTS pending_uploads (
            entity_id TEXT NOT NULL,
            name TEXT NOT NULL,
            upload_token TEXT NOT NULL UNIQUE,
            started INTEGER NOT NULL,
            content BLOB,
            PRIMARY KEY (entity_id, name));
    )sql");
}

std::int32_t EntityStore::ProfileVersion(std::string_view entityId)
{
    auto row = _database.Prepare("SELECT version FROM entity_profiles WHERE entity_id = ?", entityId);
    return row.Step() ? static_cast<std::int32_t>(row.Integer(0)) : 0;
}

std::int32_t EntityStore::RaiseProfileVersion(std::string_view entityId)
{
    _database
        .Prepare("INSERT INTO entity_profiles (entity_id, version) VALUES (?, 1) "
                 "ON CONFLICT (entity_id) DO UPDATE SET version = version + 1",
                 entityId)
        .Run();
    return ProfileVersion(entityId);
}

std::vector<EntityObject> EntityStore::Objects(std::string_view entityId)
{
    auto row = _database.Prepare("SELECT name, json FROM entity_objects WHERE entity_id = ? ORDER BY name",
                                 entityId);
    std::vector<EntityObject> objects;
    while (row.Step())
    {
        objects.push_back({row.Text(0), row.Text(1)});
    }
    return objects;
}

std::optional<std::string> EntityStore::ObjectJson(std::string_view entityId, std::string_view name)
{
    auto row =
        _database.Prepare("SELECT json FROM entity_objects WHERE entity_id = ? AND name = ?", entityId, name);
    if (!row.Step())
    {
        return std::nullopt;
    }
    return row.Text(0);
}

void EntityStore::PutObject(std::string_view entityId, std::string_view name, std::string_view json)
{
    _database
        .Prepare("INSERT OR REPLACE INTO entity_objects (entity_id, name, json) VALUES (?, ?, ?)", entityId,
                 name, json)
        .Run();
}

void EntityStore::DeleteObject(std::string_view entityId, std::string_view name)
{
    _database.Prepare("DELETE FROM entity_objects WHERE entity_id = ? AND name = ?", entityId, name).Run();
}

std::vector<EntityFile> EntityStore::Files(std::string_view entityId)
{
    auto row =
        _database.Prepare("SELECT name, size, checksum, last_modified, download_token FROM entity_files "
                          "WHERE entity_id = ? ORDER BY name",
                          entityId);
    std::vector<EntityFile> files;
    while (row.Step())
    {
        files.push_back(
            {row.Text(0), row.Integer(1), row.Text(2), FromUnixMilliseconds(row.Integer(3)), row.Text(4)});
    }
    return files;
}

bool EntityStore::HasFile(std::string_view entityId, std::string_view name)
{
    return _database.Prepare("SELECT 1 FROM entity_files WHERE entity_id = ? AND name = ?", entityId, name)
        .Step();
}

void EntityStore::PutFile(std::string_view entityId, std::string_view name, std::string_view bytes,
                          std::string_view checksum, TimePoint now, std::string_view downloadToken)
{
    _database
        .Prepare("INSERT OR REPLACE INTO entity_files "
                 "(entity_id, name, size, checksum, last_modified, download_token, content) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?)",
                 entityId, name, static_cast<std::int64_t>(bytes.size()), checksum, ToUnixMilliseconds(now),
                 downloadToken, Blob{bytes})
        .Run();
}

void EntityStore::DeleteFile(std::string_view entityId, std::string_view name)
{
    _database.Prepare("DELETE FROM entity_files WHERE entity_id = ? AND name = ?", entityId, name).Run();
}

std::optional<std::string> EntityStore::FileBytes(std::string_view downloadToken)
{
    auto row = _database.Prepare("SELECT content FROM entity_files WHERE download_token = ?", downloadToken);
    if (!row.Step())
    {
        return std::nullopt;
    }
    return row.BlobBytes(0);
}

std::optional<PendingUpload> EntityStore::FindPending(std::string_view entityId, std::string_view name)
{
    auto row = _database.Prepare(std::string{PENDING_COLUMNS} + "entity_id = ? AND name = ?", entityId, name);
    return ReadPending(row);
}

std::optional<PendingUpload> EntityStore::FindPendingByToken(std::string_view uploadToken)
{
    auto row = _database.Prepare(std::string{PENDING_COLUMNS} + "upload_token = ?", uploadToken);
    return ReadPending(row);
}

void EntityStore::BeginUpload(std::string_view entityId, std::string_view name, std::string_view uploadToken,
                              TimePoint now)
{
    _database
        .Prepare("INSERT OR REPLACE INTO pending_uploads (entity_id, name, upload_token, started, content) "
                 "VALUES (?, ?, ?, ?, NULL)",
                 entityId, name, uploadToken, ToUnixMilliseconds(now))
        .Run();
}

void EntityStore::StoreUploadedBytes(std::string_view uploadToken, std::string_view bytes)
{
    _database
        .Prepare("UPDATE pending_uploads SET content = ? WHERE upload_token = ?", Blob{bytes}, uploadToken)
        .Run();
}

std::string EntityStore::PendingBytes(std::string_view entityId, std::string_view name)
{
    auto row = _database.Prepare("SELECT content FROM pending_uploads WHERE entity_id = ? AND name = ?",
                                 entityId, name);
    return row.Step() ? row.BlobBytes(0) : std::string{};
}

void EntityStore::RemovePending(std::string_view entityId, std::string_view name)
{
    _database.Prepare("DELETE FROM pending_uploads WHERE entity_id = ? AND name = ?", entityId, name).Run();
}

} // namespace PlayFabLocal
