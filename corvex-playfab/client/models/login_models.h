/*
 * Models the login calls: one request type per sign-in method, all answered by the same
 * LoginResult. Every request carries the title id, an optional wish to create the account, and an
 * optional GetPlayerCombinedInfoRequestParams that selects extra player info; the credential
 * members are what differ. The answer brings the session ticket and the entity token, plus the
 * selected info in a nested payload. As elsewhere in these models, Fields() lists the JSON name
 * and member pointer of each member for the generic wire code.
 */
#pragma once

#include "corvex-playfab/client/models/account_models.h"
#include "corvex-playfab/client/models/entity_models.h"
#include "corvex-playfab/client/wire_json.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace Dunmarrow::Corvex::PlayFab::Backend
{

/// Which pieces of the player's info a login answer should carry.
struct GetPlayerCombinedInfoRequestParams
{
    // The flags are plain bools that start false, so a default-built object selects nothing and a
    // caller turns on just the pieces it wants. Unlike an optional, a flag cannot say that it was
    // left unset.
    bool GetCharacterInventories = false;
    bool GetCharacterList = false;
    bool GetPlayerProfile = false;
    bool GetPlayerStatistics = false;
    bool GetTitleData = false;
    bool GetUserAccountInfo = false;
    bool GetUserData = false;
    bool GetUserInventory = false;
    bool GetUserReadOnlyData = false;
    bool GetUserVirtualCurrency = false;
    // This list and the three after it narrow a piece by name and go with the flags
    // GetPlayerStatistics, GetTitleData, GetUserData and GetUserReadOnlyData. An unset list and an
    // empty one are different states.
    std::optional<std::vector<std::string>> PlayerStatisticNames;
    std::optional<std::vector<std::string>> TitleDataKeys;
    std::optional<std::vector<std::string>> UserDataKeys;
    std::optional<std::vector<std::string>> UserReadOnlyDataKeys;

    static constexpr auto Fields()
    {
        // A member added to the struct but not listed here still compiles, yet code that walks
        // Fields() would never see it. Each string is the JSON key, so renaming a C++ member must
        // leave its string alone.
        return std::tuple{
            Field("GetCharacterInventories", &GetPlayerCombinedInfoRequestParams::GetCharacterInventories),
            Field("GetCharacterList", &GetPlayerCombinedInfoRequestParams::GetCharacterList),
            Field("GetPlayerProfile", &GetPlayerCombinedInfoRequestParams::GetPlayerProfile),
            Field("GetPlayerStatistics", &GetPlayerCombinedInfoRequestParams::GetPlayerStatistics),
            Field("GetTitleData", &GetPlayerCombinedInfoRequestParams::GetTitleData),
            Field("GetUserAccountInfo", &GetPlayerCombinedInfoRequestParams::GetUserAccountInfo),
            Field("GetUserData", &GetPlayerCombinedInfoRequestParams::GetUserData),
            Field("GetUserInventory", &GetPlayerCombinedInfoRequestParams::GetUserInventory),
            Field("GetUserReadOnlyData", &GetPlayerCombinedInfoRequestParams::GetUserReadOnlyData),
            Field("GetUserVirtualCurrency", &GetPlayerCombinedInfoRequestParams::GetUserVirtualCurrency),
            Field("PlayerStatisticNames", &GetPlayerCombinedInfoRequestParams::PlayerStatisticNames),
            Field("TitleDataKeys", &GetPlayerCombinedInfoRequestParams::TitleDataKeys),
            Field("UserDataKeys", &GetPlayerCombinedInfoRequestParams::UserDataKeys),
            Field("UserReadOnlyDataKeys", &GetPlayerCombinedInfoRequestParams::UserReadOnlyDataKeys)};
    }
};

/// The player's info carried by a login answer (the account part is read).
struct GetPlayerCombinedInfoResultPayload
{
    // Goes with the GetUserAccountInfo flag of the request. The other flags have no member here,
    // so to read another piece, add both a member and its entry in Fields().
    std::optional<UserAccountInfo> AccountInfo;

    static constexpr auto Fields()
    {
        return std::tuple{Field("AccountInfo", &GetPlayerCombinedInfoResultPayload::AccountInfo)};
    }
};

/// Per-player client settings that a login answer carries.
struct UserSettings
{
    // These settings start false, so a default-built object looks the same as one whose settings
    // were all reported false. Whether the answer carried settings at all shows in the optional
    // SettingsForUser of LoginResult.
    bool GatherDeviceInfo = false;
    bool GatherFocusInfo = false;
    bool NeedsAttribution = false;

    static constexpr auto Fields()
    {
        return std::tuple{Field("GatherDeviceInfo", &UserSettings::GatherDeviceInfo),
                          Field("GatherFocusInfo", &UserSettings::GatherFocusInfo),
                          Field("NeedsAttribution", &UserSettings::NeedsAttribution)};
    }
};

/// The answer of every login: the credentials, the player's id and the requested info.
struct LoginResult
{
    // The token text lies two optionals deep: first this member, then the EntityToken inside it.
    // Check both before reading, because dereferencing an empty optional is undefined behaviour.
    // The inner object also names the entity the token speaks for and its expiry.
    std::optional<EntityTokenResponse> EntityToken;
    // Depends on what InfoRequestParameters asked for. Reaching the account data takes two checks,
    // this member and then its AccountInfo.
    std::optional<GetPlayerCombinedInfoResultPayload> InfoResultPayload;
    // Being optional, it keeps a login without an earlier time apart from one with a real date.
    std::optional<Runtime::DateTimeOffset> LastLoginTime;
    // Tells a first login that made the account from a return to an existing one, which matters
    // when the request set CreateAccount to true. It stays false unless something sets it.
    bool NewlyCreated = false;
    std::optional<std::string> PlayFabId;
    // The credential for the classic client calls, separate from the entity token, which serves
    // the entity calls such as those for objects and files. Either can be missing on its own, so
    // check the one the next call needs.
    std::optional<std::string> SessionTicket;
    std::optional<UserSettings> SettingsForUser;

    static constexpr auto Fields()
    {
        return std::tuple{Field("EntityToken", &LoginResult::EntityToken),
                          Field("InfoResultPayload", &LoginResult::InfoResultPayload),
                          Field("LastLoginTime", &LoginResult::LastLoginTime),
                          Field("NewlyCreated", &LoginResult::NewlyCreated),
                          Field("PlayFabId", &LoginResult::PlayFabId),
                          Field("SessionTicket", &LoginResult::SessionTicket),
                          Field("SettingsForUser", &LoginResult::SettingsForUser)};
    }
};

/// Login with an Apple identity token.
struct LoginWithAppleRequest
{
    // True asks for a new account when the credential is not yet known; false asks for the login
    // to fail in that case. Unset is a third state that leaves the choice to the backend. The same
    // member has this role in the other login requests.
    std::optional<bool> CreateAccount;
    // A plain string, unlike the optional credentials of the other login requests, so it cannot be
    // marked absent and must be filled before sending.
    std::string IdentityToken;
    // Unset sends no selection at all, while a default-built value is a selection with its flags
    // off.
    std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
    // A plain string that starts empty in each login request; no default title is filled in here,
    // so the caller must set it.
    std::string TitleId;

    static constexpr auto Fields()
    {
        return std::tuple{Field("CreateAccount", &LoginWithAppleRequest::CreateAccount),
                          Field("IdentityToken", &LoginWithAppleRequest::IdentityToken),
                          Field("InfoRequestParameters", &LoginWithAppleRequest::InfoRequestParameters),
                          Field("TitleId", &LoginWithAppleRequest::TitleId)};
    }
};

/// Login with a custom id chosen by the game.
struct LoginWithCustomIDRequest
{
    std::optional<bool> CreateAccount;
    // This string alone identifies the player, so the game must keep it and send the same one
    // again; a different id means a different account.
    std::optional<std::string> CustomId;
    std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
    std::string TitleId;

    static constexpr auto Fields()
    {
        return std::tuple{Field("CreateAccount", &LoginWithCustomIDRequest::CreateAccount),
                          Field("CustomId", &LoginWithCustomIDRequest::CustomId),
                          Field("InfoRequestParameters", &LoginWithCustomIDRequest::InfoRequestParameters),
                          Field("TitleId", &LoginWithCustomIDRequest::TitleId)};
    }
};

/// Login with the Android device's id.
struct LoginWithAndroidDeviceIDRequest
{
    std::optional<std::string> AndroidDevice;
    // Identifies the account, while AndroidDevice only describes the device. Linking uses the same
    // member name in LinkAndroidDeviceIDRequest.
    std::optional<std::string> AndroidDeviceId;
    std::optional<bool> CreateAccount;
    std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
    std::optional<std::string> OS;
    std::string TitleId;

    static constexpr auto Fields()
    {
        return std::tuple{
            Field("AndroidDevice", &LoginWithAndroidDeviceIDRequest::AndroidDevice),
            Field("AndroidDeviceId", &LoginWithAndroidDeviceIDRequest::AndroidDeviceId),
            Field("CreateAccount", &LoginWithAndroidDeviceIDRequest::CreateAccount),
            Field("InfoRequestParameters", &LoginWithAndroidDeviceIDRequest::InfoRequestParameters),
            Field("OS", &LoginWithAndroidDeviceIDRequest::OS),
            Field("TitleId", &LoginWithAndroidDeviceIDRequest::TitleId)};
    }
};

/// Login with the iOS device's id.
struct LoginWithIOSDeviceIDRequest
{
    std::optional<bool> CreateAccount;
    // Identifies the account, while DeviceModel is descriptive. The JSON key is plain DeviceId
    // here, not the prefixed form that the Android request uses, so the two requests cannot share
    // a key.
    std::optional<std::string> DeviceId;
    std::optional<std::string> DeviceModel;
    std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
    std::optional<std::string> OS;
    std::string TitleId;

    static constexpr auto Fields()
    {
        return std::tuple{Field("CreateAccount", &LoginWithIOSDeviceIDRequest::CreateAccount),
                          Field("DeviceId", &LoginWithIOSDeviceIDRequest::DeviceId),
                          Field("DeviceModel", &LoginWithIOSDeviceIDRequest::DeviceModel),
                          Field("InfoRequestParameters", &LoginWithIOSDeviceIDRequest::InfoRequestParameters),
                          Field("OS", &LoginWithIOSDeviceIDRequest::OS),
                          Field("TitleId", &LoginWithIOSDeviceIDRequest::TitleId)};
    }
};

/// Login with a Game Center identity and its signature.
struct LoginWithGameCenterRequest
{
    std::optional<bool> CreateAccount;
    std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
    // The linking request calls its player id GameCenterId, so code shared by login and linking
    // must map the names.
    std::optional<std::string> PlayerId;
    // This address, the salt, the signature and the timestamp come from a single Game Center
    // identity request and belong together. The signature covers the salt and timestamp, so mixing
    // values from two requests makes verification fail.
    std::optional<std::string> PublicKeyUrl;
    // Game Center hands out the salt and the signature as raw bytes, so the caller must encode
    // both as text before storing them here.
    std::optional<std::string> Salt;
    std::optional<std::string> Signature;
    // Text here although Game Center supplies a number, so the caller formats it without changing
    // its value.
    std::optional<std::string> Timestamp;
    std::string TitleId;

    static constexpr auto Fields()
    {
        return std::tuple{Field("CreateAccount", &LoginWithGameCenterRequest::CreateAccount),
                          Field("InfoRequestParameters", &LoginWithGameCenterRequest::InfoRequestParameters),
                          Field("PlayerId", &LoginWithGameCenterRequest::PlayerId),
                          Field("PublicKeyUrl", &LoginWithGameCenterRequest::PublicKeyUrl),
                          Field("Salt", &LoginWithGameCenterRequest::Salt),
                          Field("Signature", &LoginWithGameCenterRequest::Signature),
                          Field("Timestamp", &LoginWithGameCenterRequest::Timestamp),
                          Field("TitleId", &LoginWithGameCenterRequest::TitleId)};
    }
};

/// Login with a Google server auth code.
struct LoginWithGoogleAccountRequest
{
    std::optional<bool> CreateAccount;
    std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
    // Google lets a server auth code be exchanged once, so a repeated login needs a fresh code
    // rather than the stored one.
    std::optional<std::string> ServerAuthCode;
    std::optional<bool> SetEmail;
    std::string TitleId;

    static constexpr auto Fields()
    {
        return std::tuple{
            Field("CreateAccount", &LoginWithGoogleAccountRequest::CreateAccount),
            Field("InfoRequestParameters", &LoginWithGoogleAccountRequest::InfoRequestParameters),
            Field("ServerAuthCode", &LoginWithGoogleAccountRequest::ServerAuthCode),
            Field("SetEmail", &LoginWithGoogleAccountRequest::SetEmail),
            Field("TitleId", &LoginWithGoogleAccountRequest::TitleId)};
    }
};

/// Login with a Google Play Games server auth code.
struct LoginWithGooglePlayGamesServicesRequest
{
    std::optional<bool> CreateAccount;
    std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
    // Has the same name and type as in LoginWithGoogleAccountRequest, but belongs to the Play
    // Games sign-in; the request type is what tells the backend's two login methods apart.
    std::optional<std::string> ServerAuthCode;
    std::string TitleId;

    static constexpr auto Fields()
    {
        return std::tuple{
            Field("CreateAccount", &LoginWithGooglePlayGamesServicesRequest::CreateAccount),
            Field("InfoRequestParameters", &LoginWithGooglePlayGamesServicesRequest::InfoRequestParameters),
            Field("ServerAuthCode", &LoginWithGooglePlayGamesServicesRequest::ServerAuthCode),
            Field("TitleId", &LoginWithGooglePlayGamesServicesRequest::TitleId)};
    }
};

/// Login with a Steam session ticket.
struct LoginWithSteamRequest
{
    std::optional<bool> CreateAccount;
    std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
    std::optional<std::string> SteamTicket;
    // Describes the kind of ticket held in SteamTicket, so set the two together and change this
    // flag when the way of getting the ticket changes. LinkSteamAccountRequest carries the same
    // pair.
    std::optional<bool> TicketIsServiceSpecific;
    std::string TitleId;

    static constexpr auto Fields()
    {
        return std::tuple{Field("CreateAccount", &LoginWithSteamRequest::CreateAccount),
                          Field("InfoRequestParameters", &LoginWithSteamRequest::InfoRequestParameters),
                          Field("SteamTicket", &LoginWithSteamRequest::SteamTicket),
                          Field("TicketIsServiceSpecific", &LoginWithSteamRequest::TicketIsServiceSpecific),
                          Field("TitleId", &LoginWithSteamRequest::TitleId)};
    }
};

} // namespace Dunmarrow::Corvex::PlayFab::Backend
