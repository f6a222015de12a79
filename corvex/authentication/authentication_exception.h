#pragma once

#include "corvex/core/coded_corvex_exception.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

namespace Dunmarrow::Corvex::Authentication
{

/// Why an authentication call failed.
enum class AuthenticationErrorCode : int32_t
{
    Unknown = 0,
    PlayerCountLimitExceeded = 1,
    AccountBanned = 2,
    AccountNotFound = 3,
    AccountDeleted = 4,
    IdentityAlreadyLinked = 5,
    LinkingIdentityAlreadyClaimed = 6,
    UnlinkingIdentityNotLinked = 7,
    InvalidIdentityCredential = 8,
};

/// A failure of the authentication contract, with its error code. The factories give each code its
/// fixed message.
class AuthenticationException : public CodedCorvexException<AuthenticationErrorCode>
{
public:
    AuthenticationException(std::shared_ptr<ICorvex> corvex, AuthenticationErrorCode errorCode);
    AuthenticationException(std::shared_ptr<ICorvex> corvex, AuthenticationErrorCode errorCode,
                            std::string message, std::exception_ptr innerException = nullptr);

    std::string_view TypeName() const noexcept override { return "AuthenticationException"; }

    /// "Max player count limit exceeded, cannot create new account."
    static AuthenticationException PlayerCountLimitExceeded(std::shared_ptr<ICorvex> corvex);
    /// "Account is banned."
    static AuthenticationException AccountBanned(std::shared_ptr<ICorvex> corvex);
    /// "Cannot find account with the provided credentials."
    static AuthenticationException AccountNotFound(std::shared_ptr<ICorvex> corvex);
    /// "Account has been deleted."
    static AuthenticationException AccountDeleted(std::shared_ptr<ICorvex> corvex);
    /// "Provided identity has already been claimed by another account."
    static AuthenticationException LinkingIdentityAlreadyClaimed(std::shared_ptr<ICorvex> corvex);
    /// "Provided identity is not linked to the account."
    static AuthenticationException UnlinkingIdentityNotLinked(std::shared_ptr<ICorvex> corvex);
    /// "Provided identity credential is invalid."
    static AuthenticationException InvalidIdentityCredential(std::shared_ptr<ICorvex> corvex);
    /// "Provided identity has already been linked to the account."
    static AuthenticationException IdentityAlreadyLinked(std::shared_ptr<ICorvex> corvex);
};

} // namespace Dunmarrow::Corvex::Authentication
