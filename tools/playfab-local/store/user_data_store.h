#pragma once

#include "tools/playfab-local/sqlite_database.h"
#include "tools/playfab-local/time_format.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace PlayFabLocal
{

/// One key of a player's user data.
struct UserDataRecord
{
    std::string key;
    std::string value;
    std::string permission; ///< "Private" or "Public"
    TimePoint lastUpdated;
};

/// Per-player key-value user data with its data version, which every update raises by one.
class UserDataStore
{
public:
    explicit UserDataStore(SqliteDatabase& database);

    std::vector<UserDataRecord> Records(std::string_view playFabId);
    std::uint32_t Version(std::string_view playFabId);

    /// Writes `values`, removes `removals`, and yields the new data version.
    std::uint32_t Update(std::string_view playFabId, const std::map<std::string, std::string>& values,
                         const std::vector<std::string>& removals, std::string_view permission,
                         TimePoint now);

private:
    SqliteDatabase& _database;
};

} // namespace PlayFabLocal
