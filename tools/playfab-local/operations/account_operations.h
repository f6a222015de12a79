#pragma once

#include "tools/playfab-local/backend_context.h"
#include "tools/playfab-local/operations/identity_routes.h"
#include "tools/playfab-local/router.h"

#include <nlohmann/json.hpp>

#include <string>

namespace PlayFabLocal
{

/// Client account operations: logins by custom id, device id and the identities of outside providers
/// (creating accounts on request), links and unlinks of all of them, account info, the title public
/// key probe, and entity tokens. A provider's identity is accepted on the backend's own stand-in of
/// the provider's credential (`ProviderTokens`).
class AccountOperations
{
public:
    explicit AccountOperations(BackendContext& context) : _context(context) {}

    void Register(Router& router);

private:
    nlohmann::json GetAccountInfo(const CallContext& call);
    nlohmann::json GetTitlePublicKey(const CallContext& call);
    nlohmann::json GetEntityToken(const CallContext& call);

    nlohmann::json Login(const CallContext& call, const IdentityRoute& route);
    nlohmann::json Link(const CallContext& call, const IdentityRoute& route);
    nlohmann::json Unlink(const CallContext& call, const IdentityRoute& route);

    /// The identity that `field` of the request names, or that the provider's credential there stands for
    /// (whose profile is then kept); throws the route's error for a credential the provider did not issue.
    std::string Identify(const CallContext& call, const IdentityRoute& route, const char* field);
    void RequireTitle(const nlohmann::json& request) const;
    nlohmann::json InfoPayload(const Account& account, const nlohmann::json& parameters);
    nlohmann::json AccountInfo(const Account& account, bool withIdentities);
    nlohmann::json EntityToken(const Caller& caller);

    BackendContext& _context;
};

} // namespace PlayFabLocal
