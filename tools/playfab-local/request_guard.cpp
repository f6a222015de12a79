#include "tools/playfab-local/request_guard.h"

#include "tools/playfab-local/loopback_address.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

namespace PlayFabLocal
{
namespace
{

// The methods whose body the HTTP library reads before a handler runs.
constexpr std::array<std::string_view, 5> METHODS_WITH_BODY{"POST", "PUT", "PATCH", "DELETE", "PRI"};

bool CarriesBody(const std::string& method)
{
    return std::find(METHODS_WITH_BODY.begin(), METHODS_WITH_BODY.end(), method) != METHODS_WITH_BODY.end();
}

ServiceError UnstatedLength()
{
    return ServiceError{
        "InvalidRequest",
        "A request body must come with a Content-Length; bodies of unstated length are not read."};
}

} // namespace

std::optional<ServiceError> RequestGuard::Check(const httplib::Request& request) const
{
    const std::string host = request.get_header_value("Host");
    if (!IsAcceptedHost(host, _anyAddressHost))
    {
        return ServiceError{"NotAuthorized", "The request is for the host '" + host +
                                                 "'; the local backend answers only requests for a loopback "
                                                 "host (localhost, 127.0.0.1, [::1])."};
    }
    if (request.has_header("Transfer-Encoding"))
    {
        return UnstatedLength();
    }
    if (!request.has_header("Content-Length"))
    {
        return CarriesBody(request.method) ? std::optional{UnstatedLength()} : std::nullopt;
    }
    const std::string text = request.get_header_value("Content-Length");
    std::size_t length = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), length);
    if (end != text.data() + text.size() ||
        (failure != std::errc{} && failure != std::errc::result_out_of_range))
    {
        return ServiceError{"InvalidRequest", "The Content-Length '" + text + "' is not a length."};
    }
    if (failure == std::errc::result_out_of_range || length > MAX_BODY_BYTES)
    {
        return ServiceError{"BodyTooLarge", "The request body of " + text + " bytes is over the limit of " +
                                                std::to_string(MAX_BODY_BYTES) + " bytes."};
    }
    return std::nullopt;
}

} // namespace PlayFabLocal
