#pragma once

#include "corvex-playfab/client/wire_json.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace Dunmarrow::Corvex::PlayFab::Backend
{

/// Who may read a user data record.
enum class UserDataPermission
{
    Private,
    Public,
};

template <> struct EnumNames<UserDataPermission>
{
    static constexpr std::string_view TYPE_NAME = "UserDataPermission";
    static constexpr std::array<std::string_view, 2> NAMES{"Private", "Public"};
};

/// One value of a player's user data.
struct UserDataRecord
{
    Runtime::DateTimeOffset LastUpdated;
    std::optional<UserDataPermission> Permission;
    std::optional<std::string> Value;

    static constexpr auto Fields()
    {
        return std::tuple{Field("LastUpdated", &UserDataRecord::LastUpdated),
                          Field("Permission", &UserDataRecord::Permission),
                          Field("Value", &UserDataRecord::Value)};
    }
};

/// Asks for the logged-in player's user data under the given keys.
struct GetUserDataRequest
{
    std::optional<uint32_t> IfChangedFromDataVersion;
    std::optional<std::vector<std::string>> Keys;
    std::optional<std::string> PlayFabId;

    static constexpr auto Fields()
    {
        return std::tuple{Field("IfChangedFromDataVersion", &GetUserDataRequest::IfChangedFromDataVersion),
                          Field("Keys", &GetUserDataRequest::Keys),
                          Field("PlayFabId", &GetUserDataRequest::PlayFabId)};
    }
};

/// A player's user data and its version.
struct GetUserDataResult
{
    std::optional<JsonMap<UserDataRecord>> Data;
    uint32_t DataVersion = 0;

    static constexpr auto Fields()
    {
        return std::tuple{Field("Data", &GetUserDataResult::Data),
                          Field("DataVersion", &GetUserDataResult::DataVersion)};
    }
};

/// Writes and removes keys of the logged-in player's user data.
struct UpdateUserDataRequest
{
    std::optional<JsonMap<std::string>> Data;
    std::optional<std::vector<std::string>> KeysToRemove;
    std::optional<UserDataPermission> Permission;

    static constexpr auto Fields()
    {
        return std::tuple{Field("Data", &UpdateUserDataRequest::Data),
                          Field("KeysToRemove", &UpdateUserDataRequest::KeysToRemove),
                          Field("Permission", &UpdateUserDataRequest::Permission)};
    }
};

/// The user data version after an update.
struct UpdateUserDataResult
{
    uint32_t DataVersion = 0;

    static constexpr auto Fields()
    {
        return std::tuple{Field("DataVersion", &UpdateUserDataResult::DataVersion)};
    }
};

} // namespace Dunmarrow::Corvex::PlayFab::Backend
