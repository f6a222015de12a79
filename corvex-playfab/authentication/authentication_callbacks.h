#pragma once

#include "corvex/authentication/authentication_exception.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

/// Pieces that the callbacks of `PlayFabAuthenticationService` share.
namespace Dunmarrow::Corvex::PlayFab::Detail
{

/// An `AuthenticationException` with `Unknown`, for failures the backend did not explain.
inline std::exception_ptr UnknownFailure(const std::shared_ptr<ICorvex>& corvex, const std::string& message,
                                         std::exception_ptr inner = nullptr)
{
    return std::make_exception_ptr(Authentication::AuthenticationException(
        corvex, Authentication::AuthenticationErrorCode::Unknown, message, std::move(inner)));
}

/// A text for a log line; empty when absent.
inline std::string TextOf(const std::optional<std::string>& text)
{
    return text.value_or("");
}

/// One text of an identity record for a log line; empty when the record or the text is absent.
template <typename TRecord>
std::string TextOf(const std::optional<TRecord>& record,
                   const std::optional<std::string>& (TRecord::*text)() const)
{
    return record ? TextOf(((*record).*text)()) : std::string();
}

} // namespace Dunmarrow::Corvex::PlayFab::Detail
