#include "tools/playfab-local/session_registry.h"

#include "tools/playfab-local/secret_generator.h"

namespace PlayFabLocal
{
namespace
{

constexpr std::size_t CREDENTIAL_BYTES = 32;

} // namespace

SessionRegistry::SessionRegistry(Clock clock, std::chrono::seconds lifetime)
    : _clock(std::move(clock)), _lifetime(lifetime)
{
}

IssuedCredential SessionRegistry::IssueSessionTicket(const Caller& caller)
{
    return Issue(_tickets, caller);
}

IssuedCredential SessionRegistry::IssueEntityToken(const Caller& caller)
{
    return Issue(_tokens, caller);
}

CredentialLookup SessionRegistry::FindSessionTicket(const std::string& ticket) const
{
    return Find(_tickets, ticket);
}

CredentialLookup SessionRegistry::FindEntityToken(const std::string& token) const
{
    return Find(_tokens, token);
}

IssuedCredential SessionRegistry::Issue(Entries& entries, const Caller& caller)
{
    const TimePoint now = _clock();
    // Forget credentials that lapsed long ago so that a long session does not grow without
    // bound; recently lapsed ones stay to be answered as expired rather than unknown.
    std::erase_if(entries, [&](const auto& entry) { return entry.second.expires + _lifetime < now; });
    IssuedCredential issued{RandomHex(CREDENTIAL_BYTES), now + _lifetime};
    entries.emplace(issued.value, Entry{caller, issued.expires});
    return issued;
}

CredentialLookup SessionRegistry::Find(const Entries& entries, const std::string& value) const
{
    const auto found = entries.find(value);
    if (found == entries.end())
    {
        return {CredentialState::Unknown, std::nullopt};
    }
    if (_clock() >= found->second.expires)
    {
        return {CredentialState::Expired, std::nullopt};
    }
    return {CredentialState::Valid, found->second.caller};
}

} // namespace PlayFabLocal
