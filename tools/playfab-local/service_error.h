#pragma once

#include <nlohmann/json.hpp>

#include <exception>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace PlayFabLocal
{

/// Problems with a request by field path ("Entity.Id", "Objects[1].ObjectName"), the shape of the
/// service's `errorDetails`.
using ErrorDetails = std::map<std::string, std::vector<std::string>>;

/// A failure that the backend answers in the service's error envelope. Operation handlers throw
/// it; the router turns it into the answer, looking the number up by the error's name.
class ServiceError : public std::exception
{
public:
    ServiceError(std::string errorName, std::string message, ErrorDetails details = {});

    const std::string& ErrorName() const noexcept { return _errorName; }
    const std::string& Message() const noexcept { return _message; }
    const ErrorDetails& Details() const noexcept { return _details; }
    const char* what() const noexcept override { return _message.c_str(); }

    /// The InvalidParams failure the service answers for one bad field.
    static ServiceError InvalidField(const std::string& path, const std::string& problem);

private:
    std::string _errorName;
    std::string _message;
    ErrorDetails _details;
};

/// The HTTP status the service answers an error with (401 for credentials, 403 for another
/// player's entity, 400 for most).
int HttpStatusFor(std::string_view errorName);

/// The `status` text of the envelope for an HTTP status ("BadRequest" for 400).
std::string HttpStatusText(int httpStatus);

/// `{"code":200,"status":"OK","data":...}`.
nlohmann::json SuccessEnvelope(nlohmann::json data);

/// `{"code":..,"status":..,"error":..,"errorCode":..,"errorMessage":..[,"errorDetails":..]}`.
nlohmann::json ErrorEnvelope(int httpStatus, const std::string& errorName, int errorCode,
                             const std::string& message, const ErrorDetails& details = {});

} // namespace PlayFabLocal
