#pragma once

#include "corvex-playfab/client/backend_authentication_context.h"
#include "corvex-playfab/client/backend_call.h"
#include "runtime/errors.h"
#include "runtime/object.h"

#include <memory>
#include <utility>

namespace Dunmarrow::Corvex::PlayFab
{

/// What both backend client objects are: calls of one API (the entity data operations, or all others) that
/// travel with the credentials of one authentication context. See `BackendClient` for how calls behave.
template <bool ENTITY_DATA> class BackendApi : public Runtime::Object
{
public:
    /// The context object itself, shared with whoever else acts as the same player.
    const std::shared_ptr<BackendAuthenticationContext>& AuthenticationContext() const { return _context; }

    /// Sends `request` as `TOperation`: `client.Call<Backend::GetTitleData>({.Keys = keys}, onSuccess,
    /// onFailure)`.
    template <Backend::BackendOperation TOperation>
    requires(TOperation::INFO.IsEntityData() ==
             ENTITY_DATA) void Call(const typename TOperation::Request& request,
                                    SuccessCallback<typename TOperation::Result> onSuccess,
                                    FailureCallback onFailure) const
    {
        Detail::Call<TOperation>(_context, request, std::move(onSuccess), std::move(onFailure));
    }

protected:
    /// Over `context`, which must not be null.
    explicit BackendApi(std::shared_ptr<BackendAuthenticationContext> context) : _context(std::move(context))
    {
        if (!_context)
        {
            throw Runtime::ArgumentNullException("context");
        }
    }

private:
    std::shared_ptr<BackendAuthenticationContext> _context;
};

} // namespace Dunmarrow::Corvex::PlayFab
