/*
 * Maps numeric error codes to their published names through one switch that keeps no state and
 * allocates nothing. The views it returns point at string literals, so they stay valid for the
 * whole run and callers may store them. A code taken from an answer need not match an enumerator;
 * such a value gets an empty view instead of raising an error.
 */
#include "corvex-playfab/client/backend_error_code.h"

namespace Dunmarrow::Corvex::PlayFab
{

// Each enumerator of the header has its own case whose text repeats the enumerator's spelling, so
// a new code needs an entry in both places. For example, 1074 is NotAuthenticated and gives
// "NotAuthenticated".
std::string_view BackendErrorCodeName(BackendErrorCode code)
{
    // There is no default label, which lets compilers that check enum switches warn when an
    // enumerator has no case.
    switch (code)
    {
    case BackendErrorCode::Success:
        return "Success";
    case BackendErrorCode::InvalidParams:
        return "InvalidParams";
    case BackendErrorCode::AccountNotFound:
        return "AccountNotFound";
    case BackendErrorCode::AccountBanned:
        return "AccountBanned";
    case BackendErrorCode::InvalidSteamTicket:
        return "InvalidSteamTicket";
    case BackendErrorCode::AccountAlreadyLinked:
        return "AccountAlreadyLinked";
    case BackendErrorCode::LinkedAccountAlreadyClaimed:
        return "LinkedAccountAlreadyClaimed";
    case BackendErrorCode::AccountNotLinked:
        return "AccountNotLinked";
    case BackendErrorCode::ReceiptAlreadyUsed:
        return "ReceiptAlreadyUsed";
    case BackendErrorCode::InvalidGoogleToken:
        return "InvalidGoogleToken";
    case BackendErrorCode::FileNotFound:
        return "FileNotFound";
    case BackendErrorCode::NotAuthenticated:
        return "NotAuthenticated";
    case BackendErrorCode::LinkedDeviceAlreadyClaimed:
        return "LinkedDeviceAlreadyClaimed";
    case BackendErrorCode::DeviceNotLinked:
        return "DeviceNotLinked";
    case BackendErrorCode::ServiceUnavailable:
        return "ServiceUnavailable";
    case BackendErrorCode::DownstreamServiceUnavailable:
        return "DownstreamServiceUnavailable";
    case BackendErrorCode::InvalidAPIEndpoint:
        return "InvalidAPIEndpoint";
    case BackendErrorCode::LinkedIdentifierAlreadyClaimed:
        return "LinkedIdentifierAlreadyClaimed";
    case BackendErrorCode::CustomIdNotLinked:
        return "CustomIdNotLinked";
    case BackendErrorCode::NotAuthorizedByTitle:
        return "NotAuthorizedByTitle";
    case BackendErrorCode::OverLimit:
        return "OverLimit";
    case BackendErrorCode::InvalidIdentityProviderId:
        return "InvalidIdentityProviderId";
    case BackendErrorCode::APIRequestsDisabledForTitle:
        return "APIRequestsDisabledForTitle";
    case BackendErrorCode::EntityTokenMissing:
        return "EntityTokenMissing";
    case BackendErrorCode::TitleDeleted:
        return "TitleDeleted";
    case BackendErrorCode::EntityFileOperationPending:
        return "EntityFileOperationPending";
    case BackendErrorCode::NoEntityFileOperationPending:
        return "NoEntityFileOperationPending";
    case BackendErrorCode::EntityProfileVersionMismatch:
        return "EntityProfileVersionMismatch";
    case BackendErrorCode::InvalidGameCenterAuthRequest:
        return "InvalidGameCenterAuthRequest";
    case BackendErrorCode::EvaluationModePlayerCountExceeded:
        return "EvaluationModePlayerCountExceeded";
    case BackendErrorCode::SteamUserNotFound:
        return "SteamUserNotFound";
    case BackendErrorCode::InvalidGooglePlayGamesServerAuthCode:
        return "InvalidGooglePlayGamesServerAuthCode";
    case BackendErrorCode::InvalidGameCenterId:
        return "InvalidGameCenterId";
    }
    // Reached for a value outside the enumeration, such as 9999, which the fixed int32_t type can
    // hold. The empty view has a null data pointer, so test empty() before handing it to C string
    // code.
    return {};
}

} // namespace Dunmarrow::Corvex::PlayFab
