#pragma once

#include <cstdint>
#include <string_view>

namespace Dunmarrow::Corvex::PlayFab
{

/// The backend's published error codes that the services act on, and those the client raises itself
/// (`InvalidParams`, `NotAuthenticated`, `ServiceUnavailable`, `InvalidAPIEndpoint`, `EntityTokenMissing`).
/// An answer may carry any other code; the value then simply has no enumerator.
enum class BackendErrorCode : int32_t
{
    Success = 0,
    InvalidParams = 1000,
    AccountNotFound = 1001,
    AccountBanned = 1002,
    InvalidSteamTicket = 1010,
    AccountAlreadyLinked = 1011,
    LinkedAccountAlreadyClaimed = 1012,
    AccountNotLinked = 1014,
    ReceiptAlreadyUsed = 1022,
    InvalidGoogleToken = 1026,
    FileNotFound = 1045,
    NotAuthenticated = 1074,
    LinkedDeviceAlreadyClaimed = 1118,
    DeviceNotLinked = 1120,
    ServiceUnavailable = 1123,
    DownstreamServiceUnavailable = 1127,
    InvalidAPIEndpoint = 1131,
    LinkedIdentifierAlreadyClaimed = 1184,
    CustomIdNotLinked = 1185,
    NotAuthorizedByTitle = 1191,
    OverLimit = 1214,
    InvalidIdentityProviderId = 1263,
    APIRequestsDisabledForTitle = 1295,
    EntityTokenMissing = 1334,
    TitleDeleted = 1347,
    EntityFileOperationPending = 1350,
    NoEntityFileOperationPending = 1351,
    EntityProfileVersionMismatch = 1352,
    InvalidGameCenterAuthRequest = 1428,
    EvaluationModePlayerCountExceeded = 1490,
    SteamUserNotFound = 1513,
    InvalidGooglePlayGamesServerAuthCode = 1545,
    InvalidGameCenterId = 1554,
};

/// The published name of a code listed above ("AccountNotFound"); empty for any other value.
std::string_view BackendErrorCodeName(BackendErrorCode code);

} // namespace Dunmarrow::Corvex::PlayFab
