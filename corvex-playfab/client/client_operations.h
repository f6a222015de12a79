#pragma once

#include "corvex-playfab/client/backend_operation.h"
#include "corvex-playfab/client/models/account_models.h"
#include "corvex-playfab/client/models/advertising_models.h"
#include "corvex-playfab/client/models/catalog_models.h"
#include "corvex-playfab/client/models/link_models.h"
#include "corvex-playfab/client/models/login_models.h"
#include "corvex-playfab/client/models/title_models.h"
#include "corvex-playfab/client/models/unlink_models.h"
#include "corvex-playfab/client/models/user_data_models.h"

#include <tuple>

namespace Dunmarrow::Corvex::PlayFab::Backend
{

/// Reads the title's public key; needs no login (the availability probe sends it with a dummy secret).
struct GetTitlePublicKey : Operation<GetTitlePublicKeyRequest, GetTitlePublicKeyResult>
{
    static constexpr OperationInfo INFO{"/Client/GetTitlePublicKey", AuthKind::None};
};

/// Logs in with an Apple identity token.
struct LoginWithApple : Operation<LoginWithAppleRequest, LoginResult>
{
    static constexpr OperationInfo INFO{"/Client/LoginWithApple", AuthKind::None};
};

/// Logs in with a custom id.
struct LoginWithCustomID : Operation<LoginWithCustomIDRequest, LoginResult>
{
    static constexpr OperationInfo INFO{"/Client/LoginWithCustomID", AuthKind::None};
};

/// Logs in with an Android device id.
struct LoginWithAndroidDeviceID : Operation<LoginWithAndroidDeviceIDRequest, LoginResult>
{
    static constexpr OperationInfo INFO{"/Client/LoginWithAndroidDeviceID", AuthKind::None};
};

/// Logs in with an iOS device id.
struct LoginWithIOSDeviceID : Operation<LoginWithIOSDeviceIDRequest, LoginResult>
{
    static constexpr OperationInfo INFO{"/Client/LoginWithIOSDeviceID", AuthKind::None};
};

/// Logs in with a Game Center identity.
struct LoginWithGameCenter : Operation<LoginWithGameCenterRequest, LoginResult>
{
    static constexpr OperationInfo INFO{"/Client/LoginWithGameCenter", AuthKind::None};
};

/// Logs in with a Google account.
struct LoginWithGoogleAccount : Operation<LoginWithGoogleAccountRequest, LoginResult>
{
    static constexpr OperationInfo INFO{"/Client/LoginWithGoogleAccount", AuthKind::None};
};

/// Logs in with a Google Play Games account.
struct LoginWithGooglePlayGamesServices : Operation<LoginWithGooglePlayGamesServicesRequest, LoginResult>
{
    static constexpr OperationInfo INFO{"/Client/LoginWithGooglePlayGamesServices", AuthKind::None};
};

/// Logs in with a Steam ticket.
struct LoginWithSteam : Operation<LoginWithSteamRequest, LoginResult>
{
    static constexpr OperationInfo INFO{"/Client/LoginWithSteam", AuthKind::None};
};

/// Links an Apple ID.
struct LinkApple : Operation<LinkAppleRequest, EmptyResult>
{
    static constexpr OperationInfo INFO{"/Client/LinkApple", AuthKind::SessionTicket};
};

/// Links a custom id.
struct LinkCustomID : Operation<LinkCustomIDRequest, LinkCustomIDResult>
{
    static constexpr OperationInfo INFO{"/Client/LinkCustomID", AuthKind::SessionTicket};
};

/// Links an Android device.
struct LinkAndroidDeviceID : Operation<LinkAndroidDeviceIDRequest, LinkAndroidDeviceIDResult>
{
    static constexpr OperationInfo INFO{"/Client/LinkAndroidDeviceID", AuthKind::SessionTicket};
};

/// Links an iOS device.
struct LinkIOSDeviceID : Operation<LinkIOSDeviceIDRequest, LinkIOSDeviceIDResult>
{
    static constexpr OperationInfo INFO{"/Client/LinkIOSDeviceID", AuthKind::SessionTicket};
};

/// Links a Game Center account.
struct LinkGameCenterAccount : Operation<LinkGameCenterAccountRequest, LinkGameCenterAccountResult>
{
    static constexpr OperationInfo INFO{"/Client/LinkGameCenterAccount", AuthKind::SessionTicket};
};

/// Links a Google account.
struct LinkGoogleAccount : Operation<LinkGoogleAccountRequest, LinkGoogleAccountResult>
{
    static constexpr OperationInfo INFO{"/Client/LinkGoogleAccount", AuthKind::SessionTicket};
};

/// Links a Google Play Games account.
struct LinkGooglePlayGamesServicesAccount
    : Operation<LinkGooglePlayGamesServicesAccountRequest, LinkGooglePlayGamesServicesAccountResult>
{
    static constexpr OperationInfo INFO{"/Client/LinkGooglePlayGamesServicesAccount",
                                        AuthKind::SessionTicket};
};

/// Links a Steam account.
struct LinkSteamAccount : Operation<LinkSteamAccountRequest, LinkSteamAccountResult>
{
    static constexpr OperationInfo INFO{"/Client/LinkSteamAccount", AuthKind::SessionTicket};
};

/// Unlinks the Apple ID.
struct UnlinkApple : Operation<UnlinkAppleRequest, EmptyResponse>
{
    static constexpr OperationInfo INFO{"/Client/UnlinkApple", AuthKind::SessionTicket};
};

/// Unlinks a custom id.
struct UnlinkCustomID : Operation<UnlinkCustomIDRequest, UnlinkCustomIDResult>
{
    static constexpr OperationInfo INFO{"/Client/UnlinkCustomID", AuthKind::SessionTicket};
};

/// Unlinks an Android device.
struct UnlinkAndroidDeviceID : Operation<UnlinkAndroidDeviceIDRequest, UnlinkAndroidDeviceIDResult>
{
    static constexpr OperationInfo INFO{"/Client/UnlinkAndroidDeviceID", AuthKind::SessionTicket};
};

/// Unlinks an iOS device.
struct UnlinkIOSDeviceID : Operation<UnlinkIOSDeviceIDRequest, UnlinkIOSDeviceIDResult>
{
    static constexpr OperationInfo INFO{"/Client/UnlinkIOSDeviceID", AuthKind::SessionTicket};
};

/// Unlinks the Game Center account.
struct UnlinkGameCenterAccount : Operation<UnlinkGameCenterAccountRequest, UnlinkGameCenterAccountResult>
{
    static constexpr OperationInfo INFO{"/Client/UnlinkGameCenterAccount", AuthKind::SessionTicket};
};

/// Unlinks the Google account.
struct UnlinkGoogleAccount : Operation<UnlinkGoogleAccountRequest, UnlinkGoogleAccountResult>
{
    static constexpr OperationInfo INFO{"/Client/UnlinkGoogleAccount", AuthKind::SessionTicket};
};

/// Unlinks the Google Play Games account.
struct UnlinkGooglePlayGamesServicesAccount
    : Operation<UnlinkGooglePlayGamesServicesAccountRequest, UnlinkGooglePlayGamesServicesAccountResult>
{
    static constexpr OperationInfo INFO{"/Client/UnlinkGooglePlayGamesServicesAccount",
                                        AuthKind::SessionTicket};
};

/// Unlinks the Steam account.
struct UnlinkSteamAccount : Operation<UnlinkSteamAccountRequest, UnlinkSteamAccountResult>
{
    static constexpr OperationInfo INFO{"/Client/UnlinkSteamAccount", AuthKind::SessionTicket};
};

/// Reads the logged-in player's account.
struct GetAccountInfo : Operation<GetAccountInfoRequest, GetAccountInfoResult>
{
    static constexpr OperationInfo INFO{"/Client/GetAccountInfo", AuthKind::SessionTicket};
};

/// Reads title data.
struct GetTitleData : Operation<GetTitleDataRequest, GetTitleDataResult>
{
    static constexpr OperationInfo INFO{"/Client/GetTitleData", AuthKind::SessionTicket};
};

/// Reads publisher data.
struct GetPublisherData : Operation<GetPublisherDataRequest, GetPublisherDataResult>
{
    static constexpr OperationInfo INFO{"/Client/GetPublisherData", AuthKind::SessionTicket};
};

/// Reads title news.
struct GetTitleNews : Operation<GetTitleNewsRequest, GetTitleNewsResult>
{
    static constexpr OperationInfo INFO{"/Client/GetTitleNews", AuthKind::SessionTicket};
};

/// Reads the backend's clock.
struct GetTime : Operation<GetTimeRequest, GetTimeResult>
{
    static constexpr OperationInfo INFO{"/Client/GetTime", AuthKind::SessionTicket};
};

/// Reads the ad placements of an advertising app.
struct GetAdPlacements : Operation<GetAdPlacementsRequest, GetAdPlacementsResult>
{
    static constexpr OperationInfo INFO{"/Client/GetAdPlacements", AuthKind::SessionTicket};
};

/// Reports a step of an advert.
struct ReportAdActivity : Operation<ReportAdActivityRequest, ReportAdActivityResult>
{
    static constexpr OperationInfo INFO{"/Client/ReportAdActivity", AuthKind::SessionTicket};
};

/// Reports a rewarded advert.
struct RewardAdActivity : Operation<RewardAdActivityRequest, RewardAdActivityResult>
{
    static constexpr OperationInfo INFO{"/Client/RewardAdActivity", AuthKind::SessionTicket};
};

/// Writes a custom event about the player.
struct WritePlayerEvent : Operation<WriteClientPlayerEventRequest, WriteEventResponse>
{
    static constexpr OperationInfo INFO{"/Client/WritePlayerEvent", AuthKind::SessionTicket};
};

/// Writes a custom event about the title.
struct WriteTitleEvent : Operation<WriteTitleEventRequest, WriteEventResponse>
{
    static constexpr OperationInfo INFO{"/Client/WriteTitleEvent", AuthKind::SessionTicket};
};

/// Reads the player's user data.
struct GetUserData : Operation<GetUserDataRequest, GetUserDataResult>
{
    static constexpr OperationInfo INFO{"/Client/GetUserData", AuthKind::SessionTicket};
};

/// Writes the player's user data.
struct UpdateUserData : Operation<UpdateUserDataRequest, UpdateUserDataResult>
{
    static constexpr OperationInfo INFO{"/Client/UpdateUserData", AuthKind::SessionTicket};
};

/// Reads a catalogue.
struct GetCatalogItems : Operation<GetCatalogItemsRequest, GetCatalogItemsResult>
{
    static constexpr OperationInfo INFO{"/Client/GetCatalogItems", AuthKind::SessionTicket};
};

/// Validates a Google Play receipt.
struct ValidateGooglePlayPurchase
    : Operation<ValidateGooglePlayPurchaseRequest, ValidateGooglePlayPurchaseResult>
{
    static constexpr OperationInfo INFO{"/Client/ValidateGooglePlayPurchase", AuthKind::SessionTicket};
};

/// Validates an Amazon Appstore receipt.
struct ValidateAmazonIAPReceipt : Operation<ValidateAmazonReceiptRequest, ValidateAmazonReceiptResult>
{
    static constexpr OperationInfo INFO{"/Client/ValidateAmazonIAPReceipt", AuthKind::SessionTicket};
};

/// Validates an Apple App Store receipt.
struct ValidateIOSReceipt : Operation<ValidateIOSReceiptRequest, ValidateIOSReceiptResult>
{
    static constexpr OperationInfo INFO{"/Client/ValidateIOSReceipt", AuthKind::SessionTicket};
};

/// Validates a Microsoft Store receipt.
struct ValidateWindowsStoreReceipt : Operation<ValidateWindowsReceiptRequest, ValidateWindowsReceiptResult>
{
    static constexpr OperationInfo INFO{"/Client/ValidateWindowsStoreReceipt", AuthKind::SessionTicket};
};

/// Every operation of this API that the services call, for checks that walk them all.
using ClientOperations =
    std::tuple<GetTitlePublicKey, LoginWithApple, LoginWithCustomID, LoginWithAndroidDeviceID,
               LoginWithIOSDeviceID, LoginWithGameCenter, LoginWithGoogleAccount,
               LoginWithGooglePlayGamesServices, LoginWithSteam, LinkApple, LinkCustomID, LinkAndroidDeviceID,
               LinkIOSDeviceID, LinkGameCenterAccount, LinkGoogleAccount, LinkGooglePlayGamesServicesAccount,
               LinkSteamAccount, UnlinkApple, UnlinkCustomID, UnlinkAndroidDeviceID, UnlinkIOSDeviceID,
               UnlinkGameCenterAccount, UnlinkGoogleAccount, UnlinkGooglePlayGamesServicesAccount,
               UnlinkSteamAccount, GetAccountInfo, GetTitleData, GetPublisherData, GetTitleNews, GetTime,
               GetAdPlacements, ReportAdActivity, RewardAdActivity, WritePlayerEvent, WriteTitleEvent,
               GetUserData, UpdateUserData, GetCatalogItems, ValidateGooglePlayPurchase,
               ValidateAmazonIAPReceipt, ValidateIOSReceipt, ValidateWindowsStoreReceipt>;

} // namespace Dunmarrow::Corvex::PlayFab::Backend
