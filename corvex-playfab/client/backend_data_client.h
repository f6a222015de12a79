#pragma once

#include "corvex-playfab/client/backend_api.h"
#include "corvex-playfab/client/data_operations.h"

#include <memory>
#include <utility>

namespace Dunmarrow::Corvex::PlayFab
{

/// The entity data API of the backend (objects and files); `Call` takes the tags of data_operations.h. It
/// works over the authentication context of a `BackendClient` and so acts as whoever logged in there, even
/// when the login comes after it was made. Calls behave as `BackendClient` describes; one that finds no
/// entity token fails at once, without a request, with `EntityTokenMissing` (1334).
class BackendDataClient : public BackendApi<true>
{
public:
    /// A data client over `context`; a null one throws `ArgumentNullException`.
    explicit BackendDataClient(std::shared_ptr<BackendAuthenticationContext> context)
        : BackendApi(std::move(context))
    {
    }

    /// Whether the shared context holds an entity token.
    bool IsEntityLoggedIn() const { return AuthenticationContext()->IsEntityLoggedIn(); }
};

} // namespace Dunmarrow::Corvex::PlayFab
