#include "corvex-playfab/authentication/authentication_error_mapping.h"

namespace Dunmarrow::Corvex::PlayFab
{
namespace
{

using Authentication::AuthenticationErrorCode;
using Authentication::AuthenticationException;

/// Makes the exception of one error code with its fixed message.
using ExceptionFactory = AuthenticationException (*)(std::shared_ptr<ICorvex>);

/// The factory of an error that every kind of call maps alike, or of one that only `call` knows; none for
/// the rest.
ExceptionFactory FactoryFor(BackendErrorCode error, AuthenticationCall call)
{
    switch (error)
    {
    case BackendErrorCode::AccountNotFound:
        return &AuthenticationException::AccountNotFound;
    case BackendErrorCode::AccountBanned:
        return &AuthenticationException::AccountBanned;
    default:
        break;
    }
    switch (call)
    {
    case AuthenticationCall::Login:
        switch (error)
        {
        case BackendErrorCode::InvalidSteamTicket:
        case BackendErrorCode::InvalidGoogleToken:
        case BackendErrorCode::InvalidGameCenterAuthRequest:
        case BackendErrorCode::SteamUserNotFound:
        case BackendErrorCode::InvalidGooglePlayGamesServerAuthCode:
        case BackendErrorCode::InvalidGameCenterId:
            return &AuthenticationException::InvalidIdentityCredential;
        case BackendErrorCode::EvaluationModePlayerCountExceeded:
            return &AuthenticationException::PlayerCountLimitExceeded;
        default:
            return nullptr;
        }
    case AuthenticationCall::Link:
        switch (error)
        {
        case BackendErrorCode::InvalidSteamTicket:
        case BackendErrorCode::InvalidGoogleToken:
        case BackendErrorCode::InvalidIdentityProviderId:
        case BackendErrorCode::InvalidGameCenterAuthRequest:
        case BackendErrorCode::SteamUserNotFound:
        case BackendErrorCode::InvalidGooglePlayGamesServerAuthCode:
            return &AuthenticationException::InvalidIdentityCredential;
        case BackendErrorCode::AccountAlreadyLinked:
            return &AuthenticationException::IdentityAlreadyLinked;
        case BackendErrorCode::LinkedAccountAlreadyClaimed:
        case BackendErrorCode::LinkedDeviceAlreadyClaimed:
        case BackendErrorCode::LinkedIdentifierAlreadyClaimed:
            return &AuthenticationException::LinkingIdentityAlreadyClaimed;
        default:
            return nullptr;
        }
    case AuthenticationCall::Unlink:
        switch (error)
        {
        case BackendErrorCode::AccountNotLinked:
        case BackendErrorCode::DeviceNotLinked:
        case BackendErrorCode::CustomIdNotLinked:
            return &AuthenticationException::UnlinkingIdentityNotLinked;
        default:
            return nullptr;
        }
    }
    return nullptr;
}

} // namespace

AuthenticationException MapAuthenticationError(const BackendError& error, AuthenticationCall call,
                                               const std::shared_ptr<ICorvex>& corvex)
{
    const ExceptionFactory factory = FactoryFor(error.Error, call);
    if (factory == nullptr)
    {
        return AuthenticationException(corvex, AuthenticationErrorCode::Unknown, error.ErrorMessage);
    }
    return factory(corvex);
}

} // namespace Dunmarrow::Corvex::PlayFab
