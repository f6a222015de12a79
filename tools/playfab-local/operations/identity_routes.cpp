#include "tools/playfab-local/operations/identity_routes.h"

#include <algorithm>

namespace PlayFabLocal
{

const std::array<IdentityRoute, 8> IDENTITY_ROUTES{{
    {IdentityKind::CustomId, "LoginWithCustomID", "LinkCustomID", "UnlinkCustomID", "CustomId", "CustomId",
     "CustomId", std::nullopt, nullptr, "CustomId", "LinkedIdentifierAlreadyClaimed", "CustomIdNotLinked", "",
     true, "CustomIdInfo", "CustomId"},
    {IdentityKind::AndroidDevice, "LoginWithAndroidDeviceID", "LinkAndroidDeviceID", "UnlinkAndroidDeviceID",
     "AndroidDeviceId", "AndroidDeviceId", "AndroidDeviceId", std::nullopt, nullptr, "Android",
     "LinkedDeviceAlreadyClaimed", "DeviceNotLinked", "", false, "AndroidDeviceInfo", "AndroidDeviceId"},
    {IdentityKind::IosDevice, "LoginWithIOSDeviceID", "LinkIOSDeviceID", "UnlinkIOSDeviceID", "DeviceId",
     "DeviceId", "DeviceId", std::nullopt, nullptr, "IOS", "LinkedDeviceAlreadyClaimed", "DeviceNotLinked",
     "", false, "IosDeviceInfo", "IosDeviceId"},
    {IdentityKind::AppleId, "LoginWithApple", "LinkApple", "UnlinkApple", "IdentityToken", "IdentityToken",
     nullptr, IdentityProvider::Apple, nullptr, "Apple", "LinkedAccountAlreadyClaimed", "AccountNotLinked",
     "InvalidIdentityProviderId", true, "AppleAccountInfo", "AppleSubjectId"},
    {IdentityKind::GameCenter, "LoginWithGameCenter", "LinkGameCenterAccount", "UnlinkGameCenterAccount",
     "PlayerId", "GameCenterId", nullptr, IdentityProvider::GameCenter, "Signature", "GameCenter",
     "LinkedAccountAlreadyClaimed", "AccountNotLinked", "InvalidGameCenterAuthRequest", true,
     "GameCenterInfo", "GameCenterId"},
    {IdentityKind::Google, "LoginWithGoogleAccount", "LinkGoogleAccount", "UnlinkGoogleAccount",
     "ServerAuthCode", "ServerAuthCode", nullptr, IdentityProvider::Google, nullptr, "Google",
     "LinkedAccountAlreadyClaimed", "AccountNotLinked", "InvalidGoogleToken", true, "GoogleInfo", "GoogleId"},
    {IdentityKind::GooglePlayGames, "LoginWithGooglePlayGamesServices", "LinkGooglePlayGamesServicesAccount",
     "UnlinkGooglePlayGamesServicesAccount", "ServerAuthCode", "ServerAuthCode", nullptr,
     IdentityProvider::GooglePlayGames, nullptr, "GooglePlayGames", "LinkedAccountAlreadyClaimed",
     "AccountNotLinked", "InvalidGooglePlayGamesServerAuthCode", true, "GooglePlayGamesInfo",
     "GooglePlayGamesPlayerId"},
    {IdentityKind::Steam, "LoginWithSteam", "LinkSteamAccount", "UnlinkSteamAccount", "SteamTicket",
     "SteamTicket", nullptr, IdentityProvider::Steam, nullptr, "Steam", "LinkedAccountAlreadyClaimed",
     "AccountNotLinked", "InvalidSteamTicket", true, "SteamInfo", "SteamId"},
}};

const IdentityRoute& RouteOf(IdentityKind kind)
{
    return *std::find_if(IDENTITY_ROUTES.begin(), IDENTITY_ROUTES.end(),
                         [kind](const IdentityRoute& route) { return route.kind == kind; });
}

} // namespace PlayFabLocal
