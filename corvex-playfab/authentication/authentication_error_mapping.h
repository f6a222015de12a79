#pragma once

#include "corvex-playfab/client/backend_error.h"
#include "corvex/authentication/authentication_exception.h"

#include <memory>

namespace Dunmarrow::Corvex::PlayFab
{

/// The kinds of authentication calls, whose backend errors map differently.
enum class AuthenticationCall
{
    Login,
    Link,
    Unlink,
};

/// The exception a failed authentication call ends with: the code that the backend's error stands for in
/// that kind of call, or `Unknown` with the backend's message.
Authentication::AuthenticationException MapAuthenticationError(const BackendError& error,
                                                               AuthenticationCall call,
                                                               const std::shared_ptr<ICorvex>& corvex);

} // namespace Dunmarrow::Corvex::PlayFab
