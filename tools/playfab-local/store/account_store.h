#pragma once

#include "tools/playfab-local/sqlite_database.h"
#include "tools/playfab-local/time_format.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace PlayFabLocal
{

/// A kind of identity a player logs in with.
enum class IdentityKind
{
    CustomId,
    AndroidDevice,
    IosDevice,
    AppleId,
    GameCenter,
    Google,
    GooglePlayGames,
    Steam,
};

/// A player account of the title.
struct Account
{
    std::string playFabId;
    std::string titlePlayerId; ///< id of the player's title_player_account entity
    TimePoint created;
    std::optional<TimePoint> firstLogin;
    std::optional<TimePoint> lastLogin;
    std::string origination; ///< the service's origination name: "CustomId", "Android", "IOS"
};

/// One identity linked to an account.
struct LinkedIdentity
{
    IdentityKind kind = IdentityKind::CustomId;
    std::string identifier;
    TimePoint linked;    ///< when it was linked or last used to log in
    std::string profile; ///< what its provider says about the player, as a JSON object; empty for none
};

/// Accounts and their linked identities in the state file. An identity belongs to at most one
/// account.
class AccountStore
{
public:
    explicit AccountStore(SqliteDatabase& database);

    std::optional<Account> Find(std::string_view playFabId);
    std::optional<Account> FindByIdentity(IdentityKind kind, std::string_view identifier);

    /// Creates an account with fresh ids.
    Account Create(std::string_view origination, TimePoint now);

    /// Sets the last login to `now` (and the first login when there was none).
    void RecordLogin(std::string_view playFabId, TimePoint now);

    /// The account's identities, most recently linked or used first.
    std::vector<LinkedIdentity> Identities(std::string_view playFabId);

    /// Links the identity to the account, taking it from any other account; linking it again
    /// refreshes its time.
    void Link(IdentityKind kind, std::string_view identifier, std::string_view playFabId, TimePoint now);

    /// Removes the identity from the account; false when the account does not hold it.
    bool Unlink(IdentityKind kind, std::string_view identifier, std::string_view playFabId);

    /// Keeps what an identity's provider says about the player (a JSON object), replacing what was kept.
    void SetProfile(IdentityKind kind, std::string_view identifier, std::string_view profile);

private:
    std::optional<Account> FindWhere(std::string_view condition, std::string_view value);

    SqliteDatabase& _database;
};

} // namespace PlayFabLocal
