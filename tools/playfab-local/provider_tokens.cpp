#include "tools/playfab-local/provider_tokens.h"

#include "tools/playfab-local/secret_generator.h"

#include <utility>

namespace PlayFabLocal
{
namespace
{
constexpr std::size_t CREDENTIAL_BYTES = 32;
} // namespace

std::string ProviderTokens::Issue(IdentityProvider provider, ProviderPlayer player)
{
    std::string credential = RandomHex(CREDENTIAL_BYTES);
    _issued[credential] = {provider, std::move(player)};
    return credential;
}

std::optional<ProviderPlayer> ProviderTokens::Find(IdentityProvider provider,
                                                   const std::string& credential) const
{
    const auto found = _issued.find(credential);
    if (found == _issued.end() || found->second.provider != provider)
    {
        return std::nullopt;
    }
    return found->second.player;
}

} // namespace PlayFabLocal
