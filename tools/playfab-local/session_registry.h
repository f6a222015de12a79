#pragma once

#include "tools/playfab-local/time_format.h"

#include <chrono>
#include <map>
#include <optional>
#include <string>

namespace PlayFabLocal
{

/// The player behind a credential and the title_player_account entity it acts as.
struct Caller
{
    std::string playFabId;
    std::string entityId;
    std::string entityType = "title_player_account";
};

/// A freshly issued credential and when it stops being accepted.
struct IssuedCredential
{
    std::string value;
    TimePoint expires;
};

enum class CredentialState
{
    Valid,
    Unknown,
    Expired,
};

/// The outcome of looking a credential up; `caller` is set only when it is valid.
struct CredentialLookup
{
    CredentialState state = CredentialState::Unknown;
    std::optional<Caller> caller;
};

/// Session tickets and entity tokens. They live in memory only, so that no credential is ever
/// written to the state file: a restarted backend asks every player to log in again.
class SessionRegistry
{
public:
    SessionRegistry(Clock clock, std::chrono::seconds lifetime);

    IssuedCredential IssueSessionTicket(const Caller& caller);
    IssuedCredential IssueEntityToken(const Caller& caller);

    CredentialLookup FindSessionTicket(const std::string& ticket) const;
    CredentialLookup FindEntityToken(const std::string& token) const;

private:
    struct Entry
    {
        Caller caller;
        TimePoint expires;
    };
    using Entries = std::map<std::string, Entry, std::less<>>;

    IssuedCredential Issue(Entries& entries, const Caller& caller);
    CredentialLookup Find(const Entries& entries, const std::string& value) const;

    Clock _clock;
    std::chrono::seconds _lifetime;
    Entries _tickets;
    Entries _tokens;
};

} // namespace PlayFabLocal
