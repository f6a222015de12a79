#pragma once

#include "corvex-playfab/client/backend_authentication_context.h"
#include "corvex-playfab/client/backend_call.h"
#include "corvex-playfab/client/data_operations.h"
#include "runtime/errors.h"
#include "runtime/object.h"

#include <memory>
#include <utility>

namespace Dunmarrow::Corvex::PlayFab
{

/// The entity data API of the backend (objects and files). It works over the authentication context of a
/// `BackendClient` and so acts as whoever logged in there, even when the login comes after it was made.
/// Calls behave as `BackendClient::Call` describes; one that finds no entity token fails at once, without a
/// request, with `EntityTokenMissing` (1334).
class BackendDataClient : public Runtime::Object
{
public:
    /// A data client over `context`, which must not be null.
    explicit BackendDataClient(std::shared_ptr<BackendAuthenticationContext> context)
        : _context(std::move(context))
    {
        if (!_context)
        {
            throw Runtime::ArgumentNullException("context");
        }
    }

    /// Whether the shared context holds an entity token.
    bool IsEntityLoggedIn() const { return _context->IsEntityLoggedIn(); }

    const std::shared_ptr<BackendAuthenticationContext>& AuthenticationContext() const { return _context; }

    /// Sends `request` as the entity data operation `TOperation` (a tag of data_operations.h).
    template <DataOperation TOperation>
    void Call(const typename TOperation::Request& request,
              SuccessCallback<typename TOperation::Result> onSuccess, FailureCallback onFailure) const
    {
        Detail::Call<TOperation>(_context, request, std::move(onSuccess), std::move(onFailure));
    }

private:
    std::shared_ptr<BackendAuthenticationContext> _context;
};

} // namespace Dunmarrow::Corvex::PlayFab
