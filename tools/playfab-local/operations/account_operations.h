#pragma once

#include "tools/playfab-local/backend_context.h"
#include "tools/playfab-local/router.h"

#include <nlohmann/json.hpp>

#include <string>

namespace PlayFabLocal
{

/// Client account operations: logins by custom id and device id (creating accounts on request),
/// links and unlinks of those identities, account info, the title public key probe, and entity
/// tokens.
class AccountOperations
{
public:
    explicit AccountOperations(BackendContext& context) : _context(context) {}

    void Register(Router& router);

private:
    /// How one kind of identity is named in requests and in errors.
    struct IdentityRoute
    {
        IdentityKind kind;
        const char* idField;      ///< the id's field in login, link and unlink requests
        const char* origination;  ///< the origination of accounts it creates
        const char* claimedError; ///< linking an id that another account holds
        const char* notLinkedError;
    };
    static const IdentityRoute CUSTOM_ID;
    static const IdentityRoute ANDROID_DEVICE;
    static const IdentityRoute IOS_DEVICE;

    nlohmann::json LoginWithCustomId(const CallContext& call) { return Login(call, CUSTOM_ID); }
    nlohmann::json LoginWithAndroidDeviceId(const CallContext& call) { return Login(call, ANDROID_DEVICE); }
    nlohmann::json LoginWithIosDeviceId(const CallContext& call) { return Login(call, IOS_DEVICE); }
    nlohmann::json LinkCustomId(const CallContext& call) { return Link(call, CUSTOM_ID); }
    nlohmann::json LinkAndroidDeviceId(const CallContext& call) { return Link(call, ANDROID_DEVICE); }
    nlohmann::json LinkIosDeviceId(const CallContext& call) { return Link(call, IOS_DEVICE); }
    nlohmann::json UnlinkCustomId(const CallContext& call) { return Unlink(call, CUSTOM_ID); }
    nlohmann::json UnlinkAndroidDeviceId(const CallContext& call) { return Unlink(call, ANDROID_DEVICE); }
    nlohmann::json UnlinkIosDeviceId(const CallContext& call) { return Unlink(call, IOS_DEVICE); }
    nlohmann::json GetAccountInfo(const CallContext& call);
    nlohmann::json GetTitlePublicKey(const CallContext& call);
    nlohmann::json GetEntityToken(const CallContext& call);

    nlohmann::json Login(const CallContext& call, const IdentityRoute& route);
    nlohmann::json Link(const CallContext& call, const IdentityRoute& route);
    nlohmann::json Unlink(const CallContext& call, const IdentityRoute& route);

    void RequireTitle(const nlohmann::json& request) const;
    nlohmann::json InfoPayload(const Account& account, const nlohmann::json& parameters);
    nlohmann::json AccountInfo(const Account& account, bool withIdentities);
    nlohmann::json EntityToken(const Caller& caller);

    BackendContext& _context;
};

} // namespace PlayFabLocal
