#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>

namespace PlayFabLocal
{

/// The outside identity providers whose logins the service accepts.
enum class IdentityProvider
{
    Apple,
    GameCenter,
    Google,
    GooglePlayGames,
    Steam,
};

/// A player of an outside provider, as a test makes one up: the provider's id for the player and what the
/// service reports about them in account info, as members of that provider's part of it (for Google
/// {"GoogleName": "Ada", "GoogleEmail": "ada@example.test"}, for Steam {"SteamName": "Ada",
/// "SteamActivationStatus": "ActivatedSteam"}).
struct ProviderPlayer
{
    std::string subjectId;
    nlohmann::json profile = nlohmann::json::object();
};

/// Stand-ins for the credentials outside providers hand their players (Apple identity tokens, Game Center
/// signatures, Google and Google Play Games server auth codes, Steam session tickets). The backend issues
/// them to tests and checks them itself; no provider is ever asked. Like session tickets they live in
/// memory only, until the backend stops.
class ProviderTokens
{
public:
    /// A new random credential of `provider` for `player`.
    std::string Issue(IdentityProvider provider, ProviderPlayer player);

    /// The player a credential of `provider` was issued for; none for any other text (a credential of
    /// another provider included).
    std::optional<ProviderPlayer> Find(IdentityProvider provider, const std::string& credential) const;

private:
    struct Issued
    {
        IdentityProvider provider;
        ProviderPlayer player;
    };

    std::map<std::string, Issued> _issued;
};

} // namespace PlayFabLocal
