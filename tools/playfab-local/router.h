#pragma once

#include "tools/playfab-local/backend_context.h"
#include "tools/playfab-local/request_guard.h"
#include "tools/playfab-local/request_validator.h"
#include "tools/playfab-local/service_error.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace PlayFabLocal
{

/// One call of an operation as its handler sees it: the body has passed validation and, for
/// operations that take a credential, `caller` is whoever it belongs to.
struct CallContext
{
    const nlohmann::json& request;
    const httplib::Request& http;
    std::optional<Caller> caller;
    std::string baseUrl; ///< the address the request arrived at, for the addresses the backend hands out
    TimePoint now;

    const Caller& RequireCaller() const;
};

/// Answers one call with the `data` of the success envelope, or throws ServiceError.
using OperationHandler = std::function<nlohmann::json(const CallContext&)>;

/// Answers a request outside the JSON API (file uploads and downloads) directly.
using RawHandler = std::function<void(const httplib::Request&, httplib::Response&, TimePoint now)>;

/// The dispatch table. Every request is logged, then meets the guard (before its body is read),
/// its operation's fault, then (for API calls) its credential check and validation, and runs
/// under the state lock in one transaction; failures are answered in the service's error envelope.
class Router
{
public:
    Router(BackendContext& context, RequestGuard guard)
        : _context(context), _guard(guard), _validator(context.api)
    {
    }

    /// Serves an operation of the API table; throws Runtime::ArgumentException for one the table
    /// does not list.
    void Handle(const std::string& operation, OperationHandler handler);

    template <class Owner>
    void Handle(const std::string& operation, Owner* owner,
                nlohmann::json (Owner::*member)(const CallContext&))
    {
        Handle(operation, [owner, member](const CallContext& call) { return (owner->*member)(call); });
    }

    /// Serves `method` requests whose path starts with `prefix` under the fault name `operation`.
    void HandleRaw(const std::string& method, const std::string& prefix, const std::string& operation,
                   RawHandler handler);

    /// Installs every route on the server.
    void Mount(httplib::Server& server);

private:
    struct RawRoute
    {
        std::string method;
        std::string prefix;
        std::string operation;
        RawHandler handler;
    };

    /// Answers a request the guard refuses; true when it did.
    bool Refuse(const httplib::Request& http, httplib::Response& response);
    void DispatchOperation(const httplib::Request& http, httplib::Response& response);
    void DispatchRaw(const RawRoute& route, const httplib::Request& http, httplib::Response& response);
    nlohmann::json Call(const ApiOperation& operation, const httplib::Request& http);
    std::optional<Caller> Authenticate(const ApiOperation& operation, const httplib::Request& http) const;
    /// Applies the operation's fault; true when the request goes on to be answered normally (then
    /// `editAnswer` holds the edit of an answer-editing fault, if any).
    bool ApplyFault(const std::string& operation, const httplib::Request& http, httplib::Response& response,
                    std::function<void(nlohmann::json&)>& editAnswer);
    void AnswerError(httplib::Response& response, const ServiceError& error, int httpStatus = 0) const;
    static std::string BaseUrl(const httplib::Request& http);

    BackendContext& _context;
    RequestGuard _guard;
    RequestValidator _validator;
    std::map<std::string, OperationHandler> _handlers;
    std::vector<RawRoute> _rawRoutes;
};

} // namespace PlayFabLocal
