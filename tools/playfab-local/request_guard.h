#pragma once

#include "tools/playfab-local/service_error.h"

#include <httplib.h>

#include <cstddef>
#include <optional>

namespace PlayFabLocal
{

/// What the backend checks of a request once its headers have arrived and before any of its body
/// is read. The backend listens on loopback, where a web page in the player's browser can reach
/// it too; so a request must name the backend by a loopback host (a page that had its own name
/// resolve to this machine would send that name), and its body must state a length within the
/// limit, so that no more than the limit is ever read into memory.
class RequestGuard
{
public:
    /// The requests of the API and the files the game keeps stay well under this.
    static constexpr std::size_t MAX_BODY_BYTES = std::size_t{4} << 20;

    /// `anyAddressHost`: also accept hosts written as any IP address (for a backend that was
    /// allowed to listen on other addresses than loopback ones); names are refused all the same.
    explicit RequestGuard(bool anyAddressHost) : _anyAddressHost(anyAddressHost) {}

    /// The error to answer instead of reading the request, or nothing when it may be read:
    /// NotAuthorized for a missing or foreign Host, BodyTooLarge for a stated length over
    /// MAX_BODY_BYTES, InvalidRequest for a body of unstated length (chunked, or none given
    /// where the HTTP library would wait for the connection to close) or a malformed length.
    std::optional<ServiceError> Check(const httplib::Request& request) const;

private:
    bool _anyAddressHost;
};

} // namespace PlayFabLocal
