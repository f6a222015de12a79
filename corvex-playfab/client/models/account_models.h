#pragma once

#include "corvex-playfab/client/models/entity_models.h"
#include "corvex-playfab/client/wire_json.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace Dunmarrow::Corvex::PlayFab::Backend
{

/// The identity kind with which an account was first created.
enum class UserOrigination
{
    Organic,
    Steam,
    Google,
    Amazon,
    Facebook,
    Kongregate,
    GamersFirst,
    Unknown,
    IOS,
    LoadTest,
    Android,
    PSN,
    GameCenter,
    CustomId,
    XboxLive,
    Parse,
    Twitch,
    ServerCustomId,
    NintendoSwitchDeviceId,
    FacebookInstantGamesId,
    OpenIdConnect,
    Apple,
    NintendoSwitchAccount,
    GooglePlayGames,
    XboxMobileStore,
    King,
    BattleNet,
};

template <> struct EnumNames<UserOrigination>
{
    static constexpr std::string_view TYPE_NAME = "UserOrigination";
    static constexpr std::array<std::string_view, 27> NAMES{"Organic",
                                                            "Steam",
                                                            "Google",
                                                            "Amazon",
                                                            "Facebook",
                                                            "Kongregate",
                                                            "GamersFirst",
                                                            "Unknown",
                                                            "IOS",
                                                            "LoadTest",
                                                            "Android",
                                                            "PSN",
                                                            "GameCenter",
                                                            "CustomId",
                                                            "XboxLive",
                                                            "Parse",
                                                            "Twitch",
                                                            "ServerCustomId",
                                                            "NintendoSwitchDeviceId",
                                                            "FacebookInstantGamesId",
                                                            "OpenIdConnect",
                                                            "Apple",
                                                            "NintendoSwitchAccount",
                                                            "GooglePlayGames",
                                                            "XboxMobileStore",
                                                            "King",
                                                            "BattleNet"};
};

/// Whether a Steam account owns the title.
enum class TitleActivationStatus
{
    None,
    ActivatedTitleKey,
    PendingSteam,
    ActivatedSteam,
    RevokedSteam,
};

template <> struct EnumNames<TitleActivationStatus>
{
    static constexpr std::string_view TYPE_NAME = "TitleActivationStatus";
    static constexpr std::array<std::string_view, 5> NAMES{"None", "ActivatedTitleKey", "PendingSteam",
                                                           "ActivatedSteam", "RevokedSteam"};
};

/// The Android device linked to an account.
struct UserAndroidDeviceInfo
{
    std::optional<std::string> AndroidDeviceId;

    static constexpr auto Fields()
    {
        return std::tuple{Field("AndroidDeviceId", &UserAndroidDeviceInfo::AndroidDeviceId)};
    }
};

/// The Apple ID linked to an account.
struct UserAppleIdInfo
{
    std::optional<std::string> AppleSubjectId;

    static constexpr auto Fields()
    {
        return std::tuple{Field("AppleSubjectId", &UserAppleIdInfo::AppleSubjectId)};
    }
};

/// The custom id linked to an account.
struct UserCustomIdInfo
{
    std::optional<std::string> CustomId;

    static constexpr auto Fields() { return std::tuple{Field("CustomId", &UserCustomIdInfo::CustomId)}; }
};

/// The Game Center account linked to an account.
struct UserGameCenterInfo
{
    std::optional<std::string> GameCenterId;

    static constexpr auto Fields()
    {
        return std::tuple{Field("GameCenterId", &UserGameCenterInfo::GameCenterId)};
    }
};

/// The Google account linked to an account.
struct UserGoogleInfo
{
    std::optional<std::string> GoogleEmail;
    std::optional<std::string> GoogleGender;
    std::optional<std::string> GoogleId;
    std::optional<std::string> GoogleLocale;
    std::optional<std::string> GoogleName;

    static constexpr auto Fields()
    {
        return std::tuple{Field("GoogleEmail", &UserGoogleInfo::GoogleEmail),
                          Field("GoogleGender", &UserGoogleInfo::GoogleGender),
                          Field("GoogleId", &UserGoogleInfo::GoogleId),
                          Field("GoogleLocale", &UserGoogleInfo::GoogleLocale),
                          Field("GoogleName", &UserGoogleInfo::GoogleName)};
    }
};

/// The Google Play Games account linked to an account.
struct UserGooglePlayGamesInfo
{
    std::optional<std::string> GooglePlayGamesPlayerAvatarImageUrl;
    std::optional<std::string> GooglePlayGamesPlayerDisplayName;
    std::optional<std::string> GooglePlayGamesPlayerId;

    static constexpr auto Fields()
    {
        return std::tuple{
            Field("GooglePlayGamesPlayerAvatarImageUrl",
                  &UserGooglePlayGamesInfo::GooglePlayGamesPlayerAvatarImageUrl),
            Field("GooglePlayGamesPlayerDisplayName",
                  &UserGooglePlayGamesInfo::GooglePlayGamesPlayerDisplayName),
            Field("GooglePlayGamesPlayerId", &UserGooglePlayGamesInfo::GooglePlayGamesPlayerId)};
    }
};

/// The iOS device linked to an account.
struct UserIosDeviceInfo
{
    std::optional<std::string> IosDeviceId;

    static constexpr auto Fields()
    {
        return std::tuple{Field("IosDeviceId", &UserIosDeviceInfo::IosDeviceId)};
    }
};

/// The account's private contact data.
struct UserPrivateAccountInfo
{
    std::optional<std::string> Email;

    static constexpr auto Fields() { return std::tuple{Field("Email", &UserPrivateAccountInfo::Email)}; }
};

/// The Steam account linked to an account (the currency is not read).
struct UserSteamInfo
{
    std::optional<TitleActivationStatus> SteamActivationStatus;
    std::optional<std::string> SteamCountry;
    std::optional<std::string> SteamId;
    std::optional<std::string> SteamName;

    static constexpr auto Fields()
    {
        return std::tuple{Field("SteamActivationStatus", &UserSteamInfo::SteamActivationStatus),
                          Field("SteamCountry", &UserSteamInfo::SteamCountry),
                          Field("SteamId", &UserSteamInfo::SteamId),
                          Field("SteamName", &UserSteamInfo::SteamName)};
    }
};

/// Facts about the player within this title.
struct UserTitleInfo
{
    std::optional<std::string> AvatarUrl;
    Runtime::DateTimeOffset Created;
    std::optional<std::string> DisplayName;
    std::optional<Runtime::DateTimeOffset> FirstLogin;
    std::optional<bool> isBanned;
    std::optional<Runtime::DateTimeOffset> LastLogin;
    std::optional<UserOrigination> Origination;
    std::optional<EntityKey> TitlePlayerAccount;

    static constexpr auto Fields()
    {
        return std::tuple{Field("AvatarUrl", &UserTitleInfo::AvatarUrl),
                          Field("Created", &UserTitleInfo::Created),
                          Field("DisplayName", &UserTitleInfo::DisplayName),
                          Field("FirstLogin", &UserTitleInfo::FirstLogin),
                          Field("isBanned", &UserTitleInfo::isBanned),
                          Field("LastLogin", &UserTitleInfo::LastLogin),
                          Field("Origination", &UserTitleInfo::Origination),
                          Field("TitlePlayerAccount", &UserTitleInfo::TitlePlayerAccount)};
    }
};

/// A player's account: identity, title facts and the linked identities the services read.
struct UserAccountInfo
{
    std::optional<UserAndroidDeviceInfo> AndroidDeviceInfo;
    std::optional<UserAppleIdInfo> AppleAccountInfo;
    Runtime::DateTimeOffset Created;
    std::optional<UserCustomIdInfo> CustomIdInfo;
    std::optional<UserGameCenterInfo> GameCenterInfo;
    std::optional<UserGoogleInfo> GoogleInfo;
    std::optional<UserGooglePlayGamesInfo> GooglePlayGamesInfo;
    std::optional<UserIosDeviceInfo> IosDeviceInfo;
    std::optional<std::string> PlayFabId;
    std::optional<UserPrivateAccountInfo> PrivateInfo;
    std::optional<UserSteamInfo> SteamInfo;
    std::optional<UserTitleInfo> TitleInfo;
    std::optional<std::string> Username;

    static constexpr auto Fields()
    {
        return std::tuple{Field("AndroidDeviceInfo", &UserAccountInfo::AndroidDeviceInfo),
                          Field("AppleAccountInfo", &UserAccountInfo::AppleAccountInfo),
                          Field("Created", &UserAccountInfo::Created),
                          Field("CustomIdInfo", &UserAccountInfo::CustomIdInfo),
                          Field("GameCenterInfo", &UserAccountInfo::GameCenterInfo),
                          Field("GoogleInfo", &UserAccountInfo::GoogleInfo),
                          Field("GooglePlayGamesInfo", &UserAccountInfo::GooglePlayGamesInfo),
                          Field("IosDeviceInfo", &UserAccountInfo::IosDeviceInfo),
                          Field("PlayFabId", &UserAccountInfo::PlayFabId),
                          Field("PrivateInfo", &UserAccountInfo::PrivateInfo),
                          Field("SteamInfo", &UserAccountInfo::SteamInfo),
                          Field("TitleInfo", &UserAccountInfo::TitleInfo),
                          Field("Username", &UserAccountInfo::Username)};
    }
};

/// Asks for an account; with no field set, the logged-in player's.
struct GetAccountInfoRequest
{
    std::optional<std::string> Email;
    std::optional<std::string> PlayFabId;
    std::optional<std::string> TitleDisplayName;
    std::optional<std::string> Username;

    static constexpr auto Fields()
    {
        return std::tuple{Field("Email", &GetAccountInfoRequest::Email),
                          Field("PlayFabId", &GetAccountInfoRequest::PlayFabId),
                          Field("TitleDisplayName", &GetAccountInfoRequest::TitleDisplayName),
                          Field("Username", &GetAccountInfoRequest::Username)};
    }
};

/// The account that GetAccountInfo found.
struct GetAccountInfoResult
{
    std::optional<UserAccountInfo> AccountInfo;

    static constexpr auto Fields()
    {
        return std::tuple{Field("AccountInfo", &GetAccountInfoResult::AccountInfo)};
    }
};

} // namespace Dunmarrow::Corvex::PlayFab::Backend
