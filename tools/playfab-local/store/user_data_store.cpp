#include "tools/playfab-local/store/user_data_store.h"

namespace PlayFabLocal
{

UserDataStore::UserDataStore(SqliteDatabase& database) : _database(database)
{
    _database.Execute(R"sql(
        CREATE TABLE IF NOT EXISTS user_data (
            playfab_id TEXT NOT NULL,
            key TEXT NOT NULL,
            value TEXT NOT NULL,
            permission TEXT NOT NULL,
            last_updated INTEGER NOT NULL,
            PRIMARY KEY (playfab_id, key));
        CREATE TABLE IF NOT EXISTS user_data_versions (
            playfab_id TEXT PRIMARY KEY,
            version INTEGER NOT NULL);
    )sql");
}

std::vector<UserDataRecord> UserDataStore::Records(std::string_view playFabId)
{
    auto row = _database.Prepare(
        "SELECT key, value, permission, last_updated FROM user_data WHERE playfab_id = ? ORDER BY key",
        playFabId);
    std::vector<UserDataRecord> records;
    while (row.Step())
    {
        records.push_back({row.Text(0), row.Text(1), row.Text(2), FromUnixMilliseconds(row.Integer(3))});
    }
    return records;
}

std::uint32_t UserDataStore::Version(std::string_view playFabId)
{
    auto row = _database.Prepare("SELECT version FROM user_data_versions WHERE playfab_id = ?", playFabId);
    return row.Step() ? static_cast<std::uint32_t>(row.Integer(0)) : 0;
}

std::uint32_t UserDataStore::Update(std::string_view playFabId,
                                    const std::map<std::string, std::string>& values,
                                    const std::vector<std::string>& removals, std::string_view permission,
                                    TimePoint now)
{
    for (const auto& [key, value] : values)
    {
        _database
            .Prepare("INSERT OR REPLACE INTO user_data (playfab_id, key, value, permission, last_updated) "
                     "VALUES (?, ?, ?, ?, ?)",
                     playFabId, key, value, permission, ToUnixMilliseconds(now))
            .Run();
    }
    for (const auto& key : removals)
    {
        _database.Prepare("DELETE FROM user_data WHERE playfab_id = ? AND key = ?", playFabId, key).Run();
    }
    _database
        .Prepare("INSERT INTO user_data_versions (playfab_id, version) VALUES (?, 1) "
                 "ON CONFLICT (playfab_id) DO UPDATE SET version = version + 1",
                 playFabId)
        .Run();
    return Version(playFabId);
}

} // namespace PlayFabLocal
