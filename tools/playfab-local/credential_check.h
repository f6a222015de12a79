#pragma once

#include "tools/playfab-local/session_registry.h"

#include <httplib.h>

namespace PlayFabLocal
{

/// The caller behind the request's session ticket (X-Authorization, or X-Authentication);
/// throws the service's ServiceError when it is missing, unknown or lapsed.
Caller RequireSessionTicket(const SessionRegistry& sessions, const httplib::Request& request);

/// The caller behind the request's entity token (X-EntityToken); throws like above.
Caller RequireEntityToken(const SessionRegistry& sessions, const httplib::Request& request);

/// Whether the request carries an X-EntityToken header.
bool HasEntityToken(const httplib::Request& request);

} // namespace PlayFabLocal
