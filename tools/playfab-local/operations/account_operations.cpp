#include "tools/playfab-local/operations/account_operations.h"

#include "tools/playfab-local/credential_check.h"
#include "tools/playfab-local/operations/operation_helpers.h"
#include "tools/playfab-local/operations/player_data_operations.h"

#include <algorithm>
#include <cctype>

namespace PlayFabLocal
{
namespace
{

const char* const USER_NOT_FOUND = "User not found";

bool EqualsIgnoringCase(const std::string& left, const std::string& right)
{
    return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                      [](unsigned char a, unsigned char b) { return std::toupper(a) == std::toupper(b); });
}

Caller CallerOf(const Account& account)
{
    return {account.playFabId, account.titlePlayerId};
}

} // namespace

void AccountOperations::Register(Router& router)
{
    for (const IdentityRoute& route : IDENTITY_ROUTES)
    {
        router.Handle(route.loginOperation,
                      [this, &route](const CallContext& call) { return Login(call, route); });
        router.Handle(route.linkOperation,
                      [this, &route](const CallContext& call) { return Link(call, route); });
        router.Handle(route.unlinkOperation,
                      [this, &route](const CallContext& call) { return Unlink(call, route); });
    }
    router.Handle("GetAccountInfo", this, &AccountOperations::GetAccountInfo);
    router.Handle("GetTitlePublicKey", this, &AccountOperations::GetTitlePublicKey);
    router.Handle("GetEntityToken", this, &AccountOperations::GetEntityToken);
}

std::string AccountOperations::Identify(const CallContext& call, const IdentityRoute& route,
                                        const char* field)
{
    if (!route.provider)
    {
        return RequireTextField(call.request, field);
    }
    const std::string credential =
        TextField(call.request, route.proofField != nullptr ? route.proofField : field);
    const std::optional<ProviderPlayer> player = _context.providerTokens.Find(*route.provider, credential);
    if (!player || (route.proofField != nullptr && player->subjectId != TextField(call.request, field)))
    {
        throw ServiceError{route.invalidCredentialError,
                           "The identity provider did not issue this credential."};
    }
    _context.accounts.SetProfile(route.kind, player->subjectId, player->profile.dump());
    return player->subjectId;
}

nlohmann::json AccountOperations::Login(const CallContext& call, const IdentityRoute& route)
{
    RequireTitle(call.request);
    const std::string identifier = Identify(call, route, route.loginField);
    std::optional<Account> account = _context.accounts.FindByIdentity(route.kind, identifier);
    const bool created = !account;
    if (created)
    {
        if (!FieldOr(call.request, "CreateAccount", false))
        {
            throw ServiceError{"AccountNotFound", USER_NOT_FOUND};
        }
        account = _context.accounts.Create(route.origination, call.now);
    }
    const std::optional<TimePoint> previousLogin = account->lastLogin;
    // Linking again marks this device as the one last used, which account info reports.
    _context.accounts.Link(route.kind, identifier, account->playFabId, call.now);
    _context.accounts.RecordLogin(account->playFabId, call.now);
    account = _context.accounts.Find(account->playFabId);

    const Caller caller = CallerOf(*account);
    nlohmann::json result{
        {"SessionTicket", _context.sessions.IssueSessionTicket(caller).value},
        {"PlayFabId", account->playFabId},
        {"NewlyCreated", created},
        {"EntityToken", EntityToken(caller)},
        {"SettingsForUser",
         {{"NeedsAttribution", false}, {"GatherDeviceInfo", true}, {"GatherFocusInfo", true}}},
        {"TreatmentAssignment",
         {{"Variants", nlohmann::json::array()}, {"Variables", nlohmann::json::array()}}}};
    if (previousLogin)
    {
        result["LastLoginTime"] = FormatUtc(*previousLogin);
    }
    const nlohmann::json& parameters = Member(call.request, "InfoRequestParameters");
    if (!parameters.is_null())
    {
        result["InfoResultPayload"] = InfoPayload(*account, parameters);
    }
    return result;
}

nlohmann::json AccountOperations::Link(const CallContext& call, const IdentityRoute& route)
{
    const Caller& caller = call.RequireCaller();
    const std::string identifier = Identify(call, route, route.linkField);
    const std::optional<Account> owner = _context.accounts.FindByIdentity(route.kind, identifier);
    if (owner && owner->playFabId != caller.playFabId && !FieldOr(call.request, "ForceLink", false))
    {
        throw ServiceError{route.claimedError, "The identifier is already linked to another account."};
    }
    if (route.onePerAccount)
    {
        for (const auto& identity : _context.accounts.Identities(caller.playFabId))
        {
            if (identity.kind == route.kind && identity.identifier != identifier)
            {
                throw ServiceError{"AccountAlreadyLinked",
                                   "The account is already linked to an identity of this kind."};
            }
        }
    }
    _context.accounts.Link(route.kind, identifier, caller.playFabId, call.now);
    return nlohmann::json::object();
}

nlohmann::json AccountOperations::Unlink(const CallContext& call, const IdentityRoute& route)
{
    const Caller& caller = call.RequireCaller();
    std::string identifier = route.unlinkField != nullptr ? TextField(call.request, route.unlinkField) : "";
    if (identifier.empty())
    {
        // Without an id the identity of this kind that was linked or used last is meant.
        for (const auto& identity : _context.accounts.Identities(caller.playFabId))
        {
            if (identity.kind == route.kind)
            {
                identifier = identity.identifier;
                break;
            }
        }
    }
    if (identifier.empty() || !_context.accounts.Unlink(route.kind, identifier, caller.playFabId))
    {
        throw ServiceError{route.notLinkedError, "The identifier is not linked to this account."};
    }
    return nlohmann::json::object();
}

nlohmann::json AccountOperations::GetAccountInfo(const CallContext& call)
{
    const Caller& caller = call.RequireCaller();
    const std::string playFabId = TextField(call.request, "PlayFabId");
    const bool byOtherName = !TextField(call.request, "Email").empty() ||
                             !TextField(call.request, "Username").empty() ||
                             !TextField(call.request, "TitleDisplayName").empty();
    // Local accounts have no e-mail address, user name or display name to be found by.
    if (playFabId.empty() && byOtherName)
    {
        throw ServiceError{"AccountNotFound", USER_NOT_FOUND};
    }
    const std::optional<Account> account =
        _context.accounts.Find(playFabId.empty() ? caller.playFabId : playFabId);
    if (!account)
    {
        throw ServiceError{"AccountNotFound", USER_NOT_FOUND};
    }
    return {{"AccountInfo", AccountInfo(*account, account->playFabId == caller.playFabId)}};
}

nlohmann::json AccountOperations::GetTitlePublicKey(const CallContext& call)
{
    RequireTitle(call.request);
    // The local title has no shared secret, so no secret opens its key.
    throw ServiceError{"InvalidSharedSecretKey", "The title shared secret is not valid."};
}

nlohmann::json AccountOperations::GetEntityToken(const CallContext& call)
{
    const Caller caller = HasEntityToken(call.http) ? RequireEntityToken(_context.sessions, call.http)
                                                    : RequireSessionTicket(_context.sessions, call.http);
    const nlohmann::json& entity = Member(call.request, "Entity");
    if (!entity.is_null())
    {
        const std::string type = TextField(entity, "Type");
        if (TextField(entity, "Id") != caller.entityId || (!type.empty() && type != caller.entityType))
        {
            throw ServiceError{"NotAuthorized", "The caller may not act as the requested entity."};
        }
    }
    return EntityToken(caller);
}

void AccountOperations::RequireTitle(const nlohmann::json& request) const
{
    if (!_context.titleId.empty() && !EqualsIgnoringCase(TextField(request, "TitleId"), _context.titleId))
    {
        throw ServiceError{"InvalidTitleId", "Invalid title id."};
    }
}

nlohmann::json AccountOperations::InfoPayload(const Account& account, const nlohmann::json& parameters)
{
    nlohmann::json payload{{"UserDataVersion", _context.userData.Version(account.playFabId)},
                           {"UserReadOnlyDataVersion", 0}};
    if (FieldOr(parameters, "GetUserAccountInfo", false))
    {
        payload["AccountInfo"] = AccountInfo(account, true);
    }
    if (FieldOr(parameters, "GetTitleData", false))
    {
        payload["TitleData"] = SelectKeys(_context.seed.titleData, Member(parameters, "TitleDataKeys"));
    }
    if (FieldOr(parameters, "GetUserData", false))
    {
        payload["UserData"] = PlayerDataOperations::UserDataJson(_context.userData.Records(account.playFabId),
                                                                 Member(parameters, "UserDataKeys"), false);
    }
    return payload;
}

nlohmann::json AccountOperations::AccountInfo(const Account& account, bool withIdentities)
{
    const Caller caller = CallerOf(account);
    nlohmann::json titleInfo{{"Origination", account.origination},
                             {"Created", FormatUtc(account.created)},
                             {"isBanned", false},
                             {"TitlePlayerAccount", EntityKeyJson(caller)}};
    if (account.firstLogin)
    {
        titleInfo["FirstLogin"] = FormatUtc(*account.firstLogin);
    }
    if (account.lastLogin)
    {
        titleInfo["LastLogin"] = FormatUtc(*account.lastLogin);
    }
    nlohmann::json info{
        {"PlayFabId", account.playFabId}, {"Created", FormatUtc(account.created)}, {"TitleInfo", titleInfo}};
    if (!withIdentities)
    {
        return info;
    }
    info["PrivateInfo"] = nlohmann::json::object();
    // Identities come newest first, so the first of a kind is the one the service reports.
    for (const auto& identity : _context.accounts.Identities(account.playFabId))
    {
        const IdentityRoute& route = RouteOf(identity.kind);
        nlohmann::json part = nlohmann::json::parse(identity.profile, nullptr, false);
        if (!part.is_object())
        {
            part = nlohmann::json::object();
        }
        part[route.infoIdField] = identity.identifier;
        info.emplace(route.infoPart, std::move(part));
    }
    return info;
}

nlohmann::json AccountOperations::EntityToken(const Caller& caller)
{
    const IssuedCredential token = _context.sessions.IssueEntityToken(caller);
    return {{"EntityToken", token.value},
            {"TokenExpiration", FormatUtc(token.expires)},
            {"Entity", EntityKeyJson(caller)}};
}

} // namespace PlayFabLocal
