#include "tools/playfab-local/credential_check.h"

#include "tools/playfab-local/service_error.h"

namespace PlayFabLocal
{
namespace
{

const char* const ANONYMOUS_MESSAGE = "This API method does not allow anonymous callers.";

std::string SessionTicketHeader(const httplib::Request& request)
{
    const std::string ticket = request.get_header_value("X-Authorization");
    return ticket.empty() ? request.get_header_value("X-Authentication") : ticket;
}

} // namespace

Caller RequireSessionTicket(const SessionRegistry& sessions, const httplib::Request& request)
{
    const std::string ticket = SessionTicketHeader(request);
    if (ticket.empty())
    {
        throw ServiceError{"NotAuthenticated", ANONYMOUS_MESSAGE};
    }
    const CredentialLookup lookup = sessions.FindSessionTicket(ticket);
    if (!lookup.caller)
    {
        throw ServiceError{"InvalidSessionTicket", lookup.state == CredentialState::Expired
                                                       ? "The session ticket has expired."
                                                       : "The session ticket is not valid."};
    }
    return *lookup.caller;
}

Caller RequireEntityToken(const SessionRegistry& sessions, const httplib::Request& request)
{
    const std::string token = request.get_header_value("X-EntityToken");
    if (token.empty())
    {
        throw ServiceError{"NotAuthenticated", ANONYMOUS_MESSAGE};
    }
    const CredentialLookup lookup = sessions.FindEntityToken(token);
    if (lookup.state == CredentialState::Expired)
    {
        throw ServiceError{"EntityTokenExpired", "The entity token has expired."};
    }
    if (!lookup.caller)
    {
        throw ServiceError{"EntityTokenInvalid", "The entity token is not valid."};
    }
    return *lookup.caller;
}

bool HasEntityToken(const httplib::Request& request)
{
    return !request.get_header_value("X-EntityToken").empty();
}

} // namespace PlayFabLocal
