#include "tools/playfab-local/store/account_store.h"

#include "tools/playfab-local/secret_generator.h"

#include <iterator>

namespace PlayFabLocal
{
namespace
{

constexpr const char* KIND_NAMES[] = {"CustomId",   "AndroidDevice", "IosDevice",       "AppleId",
                                      "GameCenter", "Google",        "GooglePlayGames", "Steam"};

std::string_view KindName(IdentityKind kind)
{
    return KIND_NAMES[static_cast<int>(kind)];
}

IdentityKind KindFromName(std::string_view name)
{
    for (int index = 0; index < static_cast<int>(std::size(KIND_NAMES)); ++index)
    {
        if (name == KIND_NAMES[index])
        {
            return static_cast<IdentityKind>(index);
        }
    }
    return IdentityKind::CustomId;
}

std::optional<TimePoint> OptionalTime(const SqliteStatement& row, int column)
{
    const auto milliseconds = row.OptionalInteger(column);
    if (!milliseconds)
    {
        return std::nullopt;
    }
    return FromUnixMilliseconds(*milliseconds);
}

} // namespace

AccountStore::AccountStore(SqliteDatabase& database) : _database(database)
{
    _database.Execute(R"sql(
        CREATE TABLE IF NOT EXISTS accounts (
            playfab_id TEXT PRIMARY KEY,
            title_player_id TEXT NOT NULL UNIQUE,
            created INTEGER NOT NULL,
            first_login INTEGER,
            last_login INTEGER,
            origination TEXT NOT NULL);
        CREATE TABLE IF NOT EXISTS identities (
            kind TEXT NOT NULL,
            identifier TEXT NOT NULL,
            playfab_id TEXT NOT NULL REFERENCES accounts(playfab_id),
            linked INTEGER NOT NULL,
            PRIMARY KEY (kind, identifier));
        CREATE TABLE IF NOT EXISTS identity_profiles (
            kind TEXT NOT NULL,
            identifier TEXT NOT NULL,
            profile TEXT NOT NULL,
            PRIMARY KEY (kind, identifier));
    )sql");
}

std::optional<Account> AccountStore::FindWhere(std::string_view condition, std::string_view value)
{
    auto row =
        _database.Prepare("SELECT playfab_id, title_player_id, created, first_login, last_login, origination "
                          "FROM accounts WHERE " +
                              std::string{condition},
                          value);
    if (!row.Step())
    {
        return std::nullopt;
    }
    return Account{row.Text(0),          row.Text(1),          FromUnixMilliseconds(row.Integer(2)),
                   OptionalTime(row, 3), OptionalTime(row, 4), row.Text(5)};
}

std::optional<Account> AccountStore::Find(std::string_view playFabId)
{
    return FindWhere("playfab_id = ?", playFabId);
}

std::optional<Account> AccountStore::FindByIdentity(IdentityKind kind, std::string_view identifier)
{
    auto row = _database.Prepare("SELECT playfab_id FROM identities WHERE kind = ? AND identifier = ?",
                                 KindName(kind), identifier);
    if (!row.Step())
    {
        return std::nullopt;
    }
    return Find(row.Text(0));
}

Account AccountStore::Create(std::string_view origination, TimePoint now)
{
    Account account{NewAccountId(), NewAccountId(), now,
                    std::nullopt,   std::nullopt,   std::string{origination}};
    _database
        .Prepare(
            "INSERT INTO accounts (playfab_id, title_player_id, created, origination) VALUES (?, ?, ?, ?)",
            account.playFabId, account.titlePlayerId, ToUnixMilliseconds(now), account.origination)
        .Run();
    return account;
}

void AccountStore::RecordLogin(std::string_view playFabId, TimePoint now)
{
    _database
        .Prepare("UPDATE accounts SET last_login = ?1, first_login = COALESCE(first_login, ?1) WHERE "
                 "playfab_id = ?2",
                 ToUnixMilliseconds(now), playFabId)
        .Run();
}

std::vector<LinkedIdentity> AccountStore::Identities(std::string_view playFabId)
{
    auto row =
        _database.Prepare("SELECT i.kind, i.identifier, i.linked, COALESCE(p.profile, '') FROM identities i "
                          "LEFT JOIN identity_profiles p USING (kind, identifier) WHERE i.playfab_id = ? "
                          "ORDER BY i.linked DESC, i.rowid DESC",
                          playFabId);
    std::vector<LinkedIdentity> identities;
    while (row.Step())
    {
        identities.push_back(
            {KindFromName(row.Text(0)), row.Text(1), FromUnixMilliseconds(row.Integer(2)), row.Text(3)});
    }
    return identities;
}

void AccountStore::Link(IdentityKind kind, std::string_view identifier, std::string_view playFabId,
                        TimePoint now)
{
    _database
        .Prepare("INSERT INTO identities (kind, identifier, playfab_id, linked) VALUES (?, ?, ?, ?) "
                 "ON CONFLICT (kind, identifier) DO UPDATE SET playfab_id = excluded.playfab_id, "
                 "linked = excluded.linked",
                 KindName(kind), identifier, playFabId, ToUnixMilliseconds(now))
        .Run();
}

bool AccountStore::Unlink(IdentityKind kind, std::string_view identifier, std::string_view playFabId)
{
    _database
        .Prepare("DELETE FROM identities WHERE kind = ? AND identifier = ? AND playfab_id = ?",
                 KindName(kind), identifier, playFabId)
        .Run();
    return _database.Changes() > 0;
}

void AccountStore::SetProfile(IdentityKind kind, std::string_view identifier, std::string_view profile)
{
    _database
        .Prepare("INSERT INTO identity_profiles (kind, identifier, profile) VALUES (?, ?, ?) "
                 "ON CONFLICT (kind, identifier) DO UPDATE SET profile = excluded.profile",
                 KindName(kind), identifier, profile)
        .Run();
}

} // namespace PlayFabLocal
