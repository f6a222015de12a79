#pragma once

#include "corvex-playfab/client/backend_authentication_context.h"
#include "corvex-playfab/client/backend_call.h"
#include "corvex-playfab/client/client_operations.h"
#include "runtime/object.h"

#include <memory>
#include <utility>

namespace Dunmarrow::Corvex::PlayFab
{

/// The player-scoped Client API of the backend, shared by every backend service. It owns the
/// authentication context of its login: a login through it stores the session ticket, player id, entity
/// token and entity key there, and later calls travel with them.
///
/// `Call` returns at once and runs exactly one callback later, on the main thread; a cancelled caller never
/// withdraws a request, and the answer still applies its effects (a late login still logs in). Failures are
/// the backend's error answers, or errors the client raises itself:
/// - `NotAuthenticated` (1074) at once, without a request, when the operation needs a session ticket and
///   nobody is logged in;
/// - `InvalidAPIEndpoint` (1131) at once when no endpoint is configured and the title id cannot name one;
/// - `InvalidParams` (1000) at once when the request holds an enumeration value without a published name;
/// - `ServiceUnavailable` (1123) when no usable answer came: no connection, a TLS failure, the timeout, an
///   answer over the size limit (HTTP code 0), or an answer that is not the JSON envelope or whose data
///   breaks the published result (the HTTP code of that answer).
class BackendClient : public Runtime::Object
{
public:
    /// A client with an empty authentication context of its own.
    BackendClient() : _context(std::make_shared<BackendAuthenticationContext>()) {}

    /// Whether a login through this client has stored a session ticket.
    bool IsClientLoggedIn() const { return _context->IsClientLoggedIn(); }

    /// Empties the authentication context (also for the data client that shares it).
    void ForgetAllCredentials() { _context->ForgetAllCredentials(); }

    /// The context object itself, for `BackendDataClient` and for copying into the static context.
    const std::shared_ptr<BackendAuthenticationContext>& AuthenticationContext() const { return _context; }

    /// Sends `request` as the Client operation `TOperation` (a tag of client_operations.h):
    /// `client.Call<Backend::GetTitleData>({.Keys = keys}, onSuccess, onFailure)`.
    template <ClientOperation TOperation>
    void Call(const typename TOperation::Request& request,
              SuccessCallback<typename TOperation::Result> onSuccess, FailureCallback onFailure) const
    {
        Detail::Call<TOperation>(_context, request, std::move(onSuccess), std::move(onFailure));
    }

private:
    std::shared_ptr<BackendAuthenticationContext> _context;
};

} // namespace Dunmarrow::Corvex::PlayFab
