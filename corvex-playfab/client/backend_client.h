#pragma once

#include "corvex-playfab/client/backend_api.h"
#include "corvex-playfab/client/client_operations.h"

#include <memory>

namespace Dunmarrow::Corvex::PlayFab
{

/// The player-scoped Client API of the backend, shared by every backend service; `Call` takes the tags of
/// client_operations.h. It owns the authentication context of its login: a login through it stores the
/// session ticket, player id, entity token and entity key there, and later calls travel with them.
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
class BackendClient : public BackendApi<false>
{
public:
    /// A client with an empty authentication context of its own.
    BackendClient() : BackendApi(std::make_shared<BackendAuthenticationContext>()) {}

    /// Whether a login through this client has stored a session ticket.
    bool IsClientLoggedIn() const { return AuthenticationContext()->IsClientLoggedIn(); }

    /// Empties the authentication context (also for the data client that shares it).
    void ForgetAllCredentials() { AuthenticationContext()->ForgetAllCredentials(); }
};

} // namespace Dunmarrow::Corvex::PlayFab
