#include "corvex/authentication/authentication_exception.h"

#include <utility>

namespace Dunmarrow::Corvex::Authentication
{

AuthenticationException::AuthenticationException(std::shared_ptr<ICorvex> corvex,
                                                 AuthenticationErrorCode errorCode)
    : AuthenticationException(
          std::move(corvex), errorCode,
          "Exception of type 'Dunmarrow.Corvex.Authentication.AuthenticationException' was thrown.")
{
}

AuthenticationException::AuthenticationException(std::shared_ptr<ICorvex> corvex,
                                                 AuthenticationErrorCode errorCode, std::string message,
                                                 std::exception_ptr innerException)
    : CodedCorvexException(std::move(corvex), errorCode, std::move(message), std::move(innerException))
{
}

AuthenticationException AuthenticationException::PlayerCountLimitExceeded(std::shared_ptr<ICorvex> corvex)
{
    return {std::move(corvex), AuthenticationErrorCode::PlayerCountLimitExceeded,
            "Max player count limit exceeded, cannot create new account."};
}

AuthenticationException AuthenticationException::AccountBanned(std::shared_ptr<ICorvex> corvex)
{
    return {std::move(corvex), AuthenticationErrorCode::AccountBanned, "Account is banned."};
}

AuthenticationException AuthenticationException::AccountNotFound(std::shared_ptr<ICorvex> corvex)
{
    return {std::move(corvex), AuthenticationErrorCode::AccountNotFound,
            "Cannot find account with the provided credentials."};
}

AuthenticationException AuthenticationException::AccountDeleted(std::shared_ptr<ICorvex> corvex)
{
    return {std::move(corvex), AuthenticationErrorCode::AccountDeleted, "Account has been deleted."};
}

AuthenticationException
AuthenticationException::LinkingIdentityAlreadyClaimed(std::shared_ptr<ICorvex> corvex)
{
    return {std::move(corvex), AuthenticationErrorCode::LinkingIdentityAlreadyClaimed,
            "Provided identity has already been claimed by another account."};
}

AuthenticationException AuthenticationException::UnlinkingIdentityNotLinked(std::shared_ptr<ICorvex> corvex)
{
    return {std::move(corvex), AuthenticationErrorCode::UnlinkingIdentityNotLinked,
            "Provided identity is not linked to the account."};
}

AuthenticationException AuthenticationException::InvalidIdentityCredential(std::shared_ptr<ICorvex> corvex)
{
    return {std::move(corvex), AuthenticationErrorCode::InvalidIdentityCredential,
            "Provided identity credential is invalid."};
}

AuthenticationException AuthenticationException::IdentityAlreadyLinked(std::shared_ptr<ICorvex> corvex)
{
    return {std::move(corvex), AuthenticationErrorCode::IdentityAlreadyLinked,
            "Provided identity has already been linked to the account."};
}

} // namespace Dunmarrow::Corvex::Authentication
