#pragma once

#include "corvex-playfab/client/backend_error.h"
#include "corvex/authentication/authentication_exception.h"
#include "corvex/core/corvex_exception.h"
#include "runtime/task_completion_source.h"

#include <exception>
#include <memory>

namespace Dunmarrow::Corvex::PlayFab
{

/// The mapping of the account-level backend errors that every service shares.
class ErrorExtensions
{
public:
    ErrorExtensions() = delete;

    /// Fails `source` for the errors every service treats alike and says whether it did: 1002 with
    /// `AuthenticationException::AccountBanned`, 1001 with `AuthenticationException::AccountNotFound`, and
    /// with `catchAllErrors` any other code with a `CorvexException` carrying the backend's message. Other
    /// codes without `catchAllErrors` are left to the caller (false). Failing uses try-set semantics, so a
    /// source that has already completed stays as it was.
    template <typename T>
    static bool HandleCommonErrors(const BackendError& error, const std::shared_ptr<ICorvex>& corvex,
                                   const Runtime::TaskCompletionSource<T>& source, bool catchAllErrors)
    {
        std::exception_ptr failure;
        switch (error.Error)
        {
        case BackendErrorCode::AccountBanned:
            failure = std::make_exception_ptr(Authentication::AuthenticationException::AccountBanned(corvex));
            break;
        case BackendErrorCode::AccountNotFound:
            failure =
                std::make_exception_ptr(Authentication::AuthenticationException::AccountNotFound(corvex));
            break;
        default:
            if (!catchAllErrors)
            {
                return false;
            }
            failure = std::make_exception_ptr(CorvexException(corvex, error.ErrorMessage));
            break;
        }
        source.TrySetException(failure);
        return true;
    }
};

} // namespace Dunmarrow::Corvex::PlayFab
