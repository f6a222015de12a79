#pragma once

#include "corvex-playfab/client/wire_json.h"

#include <optional>
#include <string>
#include <tuple>

namespace Dunmarrow::Corvex::PlayFab::Backend
{

/// Unlinks the Apple ID from the logged-in account.
struct UnlinkAppleRequest : EmptyModel
{
};

/// The empty answer of UnlinkApple.
struct EmptyResponse : EmptyModel
{
};

/// Unlinks a custom id from the logged-in account.
struct UnlinkCustomIDRequest
{
    std::optional<std::string> CustomId;

    static constexpr auto Fields() { return std::tuple{Field("CustomId", &UnlinkCustomIDRequest::CustomId)}; }
};

/// The empty answer of UnlinkCustomID.
struct UnlinkCustomIDResult : EmptyModel
{
};

/// Unlinks an Android device from the logged-in account.
struct UnlinkAndroidDeviceIDRequest
{
    std::optional<std::string> AndroidDeviceId;

    static constexpr auto Fields()
    {
        return std::tuple{Field("AndroidDeviceId", &UnlinkAndroidDeviceIDRequest::AndroidDeviceId)};
    }
};

/// The empty answer of UnlinkAndroidDeviceID.
struct UnlinkAndroidDeviceIDResult : EmptyModel
{
};

/// Unlinks an iOS device from the logged-in account.
struct UnlinkIOSDeviceIDRequest
{
    std::optional<std::string> DeviceId;

    static constexpr auto Fields()
    {
        return std::tuple{Field("DeviceId", &UnlinkIOSDeviceIDRequest::DeviceId)};
    }
};

/// The empty answer of UnlinkIOSDeviceID.
struct UnlinkIOSDeviceIDResult : EmptyModel
{
};

/// Unlinks the Game Center account from the logged-in account.
struct UnlinkGameCenterAccountRequest : EmptyModel
{
};

/// The empty answer of UnlinkGameCenterAccount.
struct UnlinkGameCenterAccountResult : EmptyModel
{
};

/// Unlinks the Google account from the logged-in account.
struct UnlinkGoogleAccountRequest : EmptyModel
{
};

/// The empty answer of UnlinkGoogleAccount.
struct UnlinkGoogleAccountResult : EmptyModel
{
};

/// Unlinks the Google Play Games account from the logged-in account.
struct UnlinkGooglePlayGamesServicesAccountRequest : EmptyModel
{
};

/// The empty answer of UnlinkGooglePlayGamesServicesAccount.
struct UnlinkGooglePlayGamesServicesAccountResult : EmptyModel
{
};

/// Unlinks the Steam account from the logged-in account.
struct UnlinkSteamAccountRequest : EmptyModel
{
};

/// The empty answer of UnlinkSteamAccount.
struct UnlinkSteamAccountResult : EmptyModel
{
};

} // namespace Dunmarrow::Corvex::PlayFab::Backend
