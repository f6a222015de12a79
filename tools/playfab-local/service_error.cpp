#include "tools/playfab-local/service_error.h"

namespace PlayFabLocal
{

ServiceError::ServiceError(std::string errorName, std::string message, ErrorDetails details)
    : _errorName(std::move(errorName)), _message(std::move(message)), _details(std::move(details))
{
}

ServiceError ServiceError::InvalidField(const std::string& path, const std::string& problem)
{
    return ServiceError{"InvalidParams", "Invalid input parameters", {{path, {problem}}}};
}

int HttpStatusFor(std::string_view errorName)
{
    static const std::map<std::string_view, int> STATUSES{
        {"NotAuthenticated", 401},
        {"InvalidSessionTicket", 401},
        {"EntityTokenMissing", 401},
        {"EntityTokenInvalid", 401},
        {"EntityTokenExpired", 401},
        {"EntityTokenRevoked", 401},
        {"NotAuthorized", 403},
        {"InvalidAPIEndpoint", 404},
        {"APIClientRequestRateLimitExceeded", 429},
        {"OverLimit", 429},
        {"InternalServerError", 500},
        {"UnkownError", 500},
        {"ServiceUnavailable", 503},
        {"DownstreamServiceUnavailable", 503},
    };
    const auto found = STATUSES.find(errorName);
    return found == STATUSES.end() ? 400 : found->second;
}

std::string HttpStatusText(int httpStatus)
{
    static const std::map<int, std::string> TEXTS{
        {200, "OK"},
        {400, "BadRequest"},
        {401, "Unauthorized"},
        {403, "Forbidden"},
        {404, "NotFound"},
        {409, "Conflict"},
        {429, "TooManyRequests"},
        {500, "InternalServerError"},
        {502, "BadGateway"},
        {503, "ServiceUnavailable"},
        {504, "GatewayTimeout"},
    };
    const auto found = TEXTS.find(httpStatus);
    return found == TEXTS.end() ? "Error" : found->second;
}

nlohmann::json SuccessEnvelope(nlohmann::json data)
{
    return {{"code", 200}, {"status", "OK"}, {"data", std::move(data)}};
}

nlohmann::json ErrorEnvelope(int httpStatus, const std::string& errorName, int errorCode,
                             const std::string& message, const ErrorDetails& details)
{
    nlohmann::json envelope{{"code", httpStatus},
                            {"status", HttpStatusText(httpStatus)},
                            {"error", errorName},
                            {"errorCode", errorCode},
                            {"errorMessage", message}};
    if (!details.empty())
    {
        envelope["errorDetails"] = details;
    }
    return envelope;
}

} // namespace PlayFabLocal
