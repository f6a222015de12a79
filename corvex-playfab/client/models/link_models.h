#pragma once

#include "corvex-playfab/client/wire_json.h"

#include <optional>
#include <string>
#include <tuple>

namespace Dunmarrow::Corvex::PlayFab::Backend
{

/// Links an Apple ID to the logged-in account.
struct LinkAppleRequest
{
    std::optional<bool> ForceLink;
    std::string IdentityToken;

    static constexpr auto Fields()
    {
        return std::tuple{Field("ForceLink", &LinkAppleRequest::ForceLink),
                          Field("IdentityToken", &LinkAppleRequest::IdentityToken)};
    }
};

/// The empty answer of LinkApple.
struct EmptyResult : EmptyModel
{
};

/// Links a custom id to the logged-in account.
struct LinkCustomIDRequest
{
    std::string CustomId;
    std::optional<bool> ForceLink;

    static constexpr auto Fields()
    {
        return std::tuple{Field("CustomId", &LinkCustomIDRequest::CustomId),
                          Field("ForceLink", &LinkCustomIDRequest::ForceLink)};
    }
};

/// The empty answer of LinkCustomID.
struct LinkCustomIDResult : EmptyModel
{
};

/// Links an Android device to the logged-in account.
struct LinkAndroidDeviceIDRequest
{
    std::optional<std::string> AndroidDevice;
    std::string AndroidDeviceId;
    std::optional<bool> ForceLink;
    std::optional<std::string> OS;

    static constexpr auto Fields()
    {
        return std::tuple{Field("AndroidDevice", &LinkAndroidDeviceIDRequest::AndroidDevice),
                          Field("AndroidDeviceId", &LinkAndroidDeviceIDRequest::AndroidDeviceId),
                          Field("ForceLink", &LinkAndroidDeviceIDRequest::ForceLink),
                          Field("OS", &LinkAndroidDeviceIDRequest::OS)};
    }
};

/// The empty answer of LinkAndroidDeviceID.
struct LinkAndroidDeviceIDResult : EmptyModel
{
};

/// Links an iOS device to the logged-in account.
struct LinkIOSDeviceIDRequest
{
    std::string DeviceId;
    std::optional<std::string> DeviceModel;
    std::optional<bool> ForceLink;
    std::optional<std::string> OS;

    static constexpr auto Fields()
    {
        return std::tuple{Field("DeviceId", &LinkIOSDeviceIDRequest::DeviceId),
                          Field("DeviceModel", &LinkIOSDeviceIDRequest::DeviceModel),
                          Field("ForceLink", &LinkIOSDeviceIDRequest::ForceLink),
                          Field("OS", &LinkIOSDeviceIDRequest::OS)};
    }
};

/// The empty answer of LinkIOSDeviceID.
struct LinkIOSDeviceIDResult : EmptyModel
{
};

/// Links a Game Center account to the logged-in account.
struct LinkGameCenterAccountRequest
{
    std::optional<bool> ForceLink;
    std::string GameCenterId;
    std::optional<std::string> PublicKeyUrl;
    std::optional<std::string> Salt;
    std::optional<std::string> Signature;
    std::optional<std::string> Timestamp;

    static constexpr auto Fields()
    {
        return std::tuple{Field("ForceLink", &LinkGameCenterAccountRequest::ForceLink),
                          Field("GameCenterId", &LinkGameCenterAccountRequest::GameCenterId),
                          Field("PublicKeyUrl", &LinkGameCenterAccountRequest::PublicKeyUrl),
                          Field("Salt", &LinkGameCenterAccountRequest::Salt),
                          Field("Signature", &LinkGameCenterAccountRequest::Signature),
                          Field("Timestamp", &LinkGameCenterAccountRequest::Timestamp)};
    }
};

/// The empty answer of LinkGameCenterAccount.
struct LinkGameCenterAccountResult : EmptyModel
{
};

/// Links a Google account to the logged-in account.
struct LinkGoogleAccountRequest
{
    std::optional<bool> ForceLink;
    std::optional<std::string> ServerAuthCode;

    static constexpr auto Fields()
    {
        return std::tuple{Field("ForceLink", &LinkGoogleAccountRequest::ForceLink),
                          Field("ServerAuthCode", &LinkGoogleAccountRequest::ServerAuthCode)};
    }
};

/// The empty answer of LinkGoogleAccount.
struct LinkGoogleAccountResult : EmptyModel
{
};

/// Links a Google Play Games account to the logged-in account.
struct LinkGooglePlayGamesServicesAccountRequest
{
    std::optional<bool> ForceLink;
    std::string ServerAuthCode;

    static constexpr auto Fields()
    {
        return std::tuple{
            Field("ForceLink", &LinkGooglePlayGamesServicesAccountRequest::ForceLink),
            Field("ServerAuthCode", &LinkGooglePlayGamesServicesAccountRequest::ServerAuthCode)};
    }
};

/// The empty answer of LinkGooglePlayGamesServicesAccount.
struct LinkGooglePlayGamesServicesAccountResult : EmptyModel
{
};

/// Links a Steam account to the logged-in account.
struct LinkSteamAccountRequest
{
    std::optional<bool> ForceLink;
    std::string SteamTicket;
    std::optional<bool> TicketIsServiceSpecific;

    static constexpr auto Fields()
    {
        return std::tuple{
            Field("ForceLink", &LinkSteamAccountRequest::ForceLink),
            Field("SteamTicket", &LinkSteamAccountRequest::SteamTicket),
            Field("TicketIsServiceSpecific", &LinkSteamAccountRequest::TicketIsServiceSpecific)};
    }
};

/// The empty answer of LinkSteamAccount.
struct LinkSteamAccountResult : EmptyModel
{
};

} // namespace Dunmarrow::Corvex::PlayFab::Backend
