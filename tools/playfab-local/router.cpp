#include "tools/playfab-local/router.h"

#include "runtime/errors.h"
#include "tools/playfab-local/connection_dropper.h"
#include "tools/playfab-local/credential_check.h"
#include "tools/playfab-local/loopback_address.h"

namespace PlayFabLocal
{
namespace
{

const char* const JSON_TYPE = "application/json; charset=utf-8";
const char* const NOT_JSON_BODY = "<html><head><title>Service Unavailable</title></head>"
                                  "<body>The service is temporarily unavailable.</body></html>";

nlohmann::json ParseBody(const std::string& body)
{
    if (body.empty())
    {
        return nlohmann::json::object();
    }
    auto parsed = nlohmann::json::parse(body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
    {
        throw ServiceError::InvalidField("body", "The request body must be a JSON object.");
    }
    return parsed;
}

} // namespace

const Caller& CallContext::RequireCaller() const
{
    if (!caller)
    {
        throw ServiceError{"NotAuthenticated", "This API method does not allow anonymous callers."};
    }
    return *caller;
}

void Router::Handle(const std::string& operation, OperationHandler handler)
{
    if (_context.api.FindOperation(operation) == nullptr)
    {
        throw Runtime::ArgumentException("The API table has no operation '" + operation + "'.", "operation");
    }
    _handlers[operation] = std::move(handler);
}

void Router::HandleRaw(const std::string& method, const std::string& prefix, const std::string& operation,
                       RawHandler handler)
{
    _rawRoutes.push_back({method, prefix, operation, std::move(handler)});
}

void Router::Mount(httplib::Server& server)
{
    server.set_pre_routing_handler(
        [this](const httplib::Request& http, httplib::Response& response)
        {
            return Refuse(http, response) ? httplib::Server::HandlerResponse::Handled
                                          : httplib::Server::HandlerResponse::Unhandled;
        });
    server.Post(R"(/[A-Za-z]+/[A-Za-z0-9]+)",
                [this](const httplib::Request& http, httplib::Response& response)
                { DispatchOperation(http, response); });
    for (const auto& route : _rawRoutes)
    {
        const std::string pattern = route.prefix + "[0-9a-f]+";
        auto dispatch = [this, &route](const httplib::Request& http, httplib::Response& response)
        { DispatchRaw(route, http, response); };
        if (route.method == "PUT")
        {
            server.Put(pattern, dispatch);
        }
        else
        {
            server.Get(pattern, dispatch);
        }
    }
}

bool Router::Refuse(const httplib::Request& http, httplib::Response& response)
{
    const std::optional<ServiceError> refusal = _guard.Check(http);
    if (!refusal)
    {
        return false;
    }
    _context.log.Write(http, "", FormatUtc(_context.clock()));
    AnswerError(response, *refusal);
    return true;
}

void Router::DispatchOperation(const httplib::Request& http, httplib::Response& response)
{
    const ApiOperation* operation = _context.api.FindOperationByUrl(http.path);
    const bool served = operation != nullptr && _handlers.contains(operation->name);
    const std::string name = served ? operation->name : "";
    _context.log.Write(http, name, FormatUtc(_context.clock()));
    if (!served)
    {
        AnswerError(response, ServiceError{"InvalidAPIEndpoint",
                                           "The local backend does not serve " + http.path + "."});
        return;
    }
    std::function<void(nlohmann::json&)> editAnswer;
    if (!ApplyFault(name, http, response, editAnswer))
    {
        return;
    }
    try
    {
        nlohmann::json data = Call(*operation, http);
        if (editAnswer)
        {
            editAnswer(data);
        }
        response.set_content(SuccessEnvelope(std::move(data)).dump(), JSON_TYPE);
        response.status = 200;
    }
    catch (const ServiceError& error)
    {
        AnswerError(response, error);
    }
    catch (const std::exception& error)
    {
        AnswerError(response, ServiceError{"InternalServerError", error.what()});
    }
}

nlohmann::json Router::Call(const ApiOperation& operation, const httplib::Request& http)
{
    const nlohmann::json body = ParseBody(http.body);
    std::lock_guard lock{_context.stateMutex};
    CallContext call{body, http, Authenticate(operation, http), BaseUrl(http), _context.clock()};
    const ErrorDetails problems = _validator.Validate(operation.requestType, body);
    if (!problems.empty())
    {
        throw ServiceError{"InvalidParams", "Invalid input parameters", problems};
    }
    const OperationHandler& handler = _handlers.at(operation.name);
    return _context.database.InTransaction([&] { return handler(call); });
}

void Router::DispatchRaw(const RawRoute& route, const httplib::Request& http, httplib::Response& response)
{
    _context.log.Write(http, route.operation, FormatUtc(_context.clock()));
    std::function<void(nlohmann::json&)> unusedEdit;
    if (!ApplyFault(route.operation, http, response, unusedEdit))
    {
        return;
    }
    try
    {
        std::lock_guard lock{_context.stateMutex};
        _context.database.InTransaction([&] { route.handler(http, response, _context.clock()); });
    }
    catch (const std::exception& error)
    {
        response.status = 500;
        response.set_content(error.what(), "text/plain");
    }
}

std::optional<Caller> Router::Authenticate(const ApiOperation& operation, const httplib::Request& http) const
{
    switch (operation.auth)
    {
    case AuthKind::SessionTicket:
        return RequireSessionTicket(_context.sessions, http);
    case AuthKind::EntityToken:
        return RequireEntityToken(_context.sessions, http);
    case AuthKind::None:
        break;
    }
    return std::nullopt;
}

bool Router::ApplyFault(const std::string& operation, const httplib::Request& http,
                        httplib::Response& response, std::function<void(nlohmann::json&)>& editAnswer)
{
    const std::optional<TakenFault> taken = _context.faults.Take(operation);
    if (!taken)
    {
        return true;
    }
    const Fault& fault = taken->fault;
    switch (fault.kind)
    {
    case FaultKind::Delay:
        if (_context.faults.Delay(fault.delay))
        {
            return true;
        }
        break;
    case FaultKind::Hang:
        if (_context.faults.Hang(operation, *taken))
        {
            return true;
        }
        break;
    case FaultKind::ErrorCode:
        AnswerError(response,
                    ServiceError{fault.errorName, fault.errorMessage.empty()
                                                      ? "Injected fault: " + fault.errorName
                                                      : fault.errorMessage},
                    fault.httpStatus);
        return false;
    case FaultKind::HttpStatus:
        response.status = fault.httpStatus;
        response.set_content(HttpStatusText(fault.httpStatus), "text/plain");
        return false;
    case FaultKind::EditAnswer:
        editAnswer = fault.editAnswer;
        return true;
    case FaultKind::NotJson:
        response.status = 200;
        response.set_content(NOT_JSON_BODY, "text/html");
        return false;
    case FaultKind::DropConnection:
        break;
    }
    // Dropped on purpose, or released from a wait by the backend shutting down.
    DropConnection(http);
    return false;
}

void Router::AnswerError(httplib::Response& response, const ServiceError& error, int httpStatus) const
{
    const std::optional<int> code = _context.api.ErrorCode(error.ErrorName());
    if (!code)
    {
        response.status = 500;
        response.set_content("Unknown error name '" + error.ErrorName() + "'.", "text/plain");
        return;
    }
    const int status = httpStatus != 0 ? httpStatus : HttpStatusFor(error.ErrorName());
    response.status = status;
    response.set_content(
        ErrorEnvelope(status, error.ErrorName(), *code, error.Message(), error.Details()).dump(), JSON_TYPE);
}

std::string Router::BaseUrl(const httplib::Request& http)
{
    // Never the Host header: that is the client's word, and it names whatever the client likes.
    return "http://" + HostForUrl(http.local_addr) + ":" + std::to_string(http.local_port);
}

} // namespace PlayFabLocal
