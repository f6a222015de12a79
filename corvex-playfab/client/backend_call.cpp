#include "corvex-playfab/client/backend_call.h"

#include "corvex-playfab/client/backend_static_client.h"
#include "corvex-playfab/client/curl_multi_transport.h"
#include "corvex-playfab/client/plain_json.h"
#include "runtime/main_thread_dispatcher.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <optional>
#include <vector>

namespace Dunmarrow::Corvex::PlayFab::Detail
{
namespace
{

using Backend::Json;

BackendError ClientError(const Backend::OperationInfo& info, BackendErrorCode code, int httpCode,
                         std::string message)
{
    BackendError error;
    error.ApiEndpoint = std::string(info.Url);
    error.HttpCode = httpCode;
    error.Error = code;
    error.ErrorName = std::string(BackendErrorCodeName(code));
    error.ErrorMessage = std::move(message);
    return error;
}

bool IsHostLabel(const std::string& text)
{
    return !text.empty() && text.size() <= 63 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

/// The base address of every request, or the reason there is none.
std::optional<std::string> ResolveEndpoint(const BackendSettings& settings, std::string& problem)
{
    if (settings.Endpoint.empty())
    {
        // The title id becomes part of the host name, so it may only hold what a host label may.
        if (!IsHostLabel(settings.TitleId))
        {
            problem = "No endpoint is configured and the title id '" + settings.TitleId +
                      "' cannot name one (letters and digits only).";
            return std::nullopt;
        }
        return "https://" + settings.TitleId + ".playfabapi.com";
    }
    if (!settings.Endpoint.starts_with("http://") && !settings.Endpoint.starts_with("https://"))
    {
        problem = "The endpoint '" + settings.Endpoint + "' is neither an http nor an https address.";
        return std::nullopt;
    }
    std::string endpoint = settings.Endpoint;
    while (endpoint.ends_with('/'))
    {
        endpoint.pop_back();
    }
    return endpoint;
}

std::string ReadString(const Json& object, std::string_view name)
{
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

/// The error form of an answer: {code, status, error, errorCode, errorMessage, errorDetails}.
BackendError ErrorFromAnswer(const Backend::OperationInfo& info, const Json& answer, long httpStatus)
{
    BackendError error;
    error.ApiEndpoint = std::string(info.Url);
    const auto code = answer.find("code");
    error.HttpCode =
        code != answer.end() && code->is_number_integer() ? code->get<int>() : static_cast<int>(httpStatus);
    error.HttpStatus = ReadString(answer, "status");
    error.Error = static_cast<BackendErrorCode>(answer.at("errorCode").get<int32_t>());
    error.ErrorName = ReadString(answer, "error");
    if (error.ErrorName.empty())
    {
        error.ErrorName = std::string(BackendErrorCodeName(error.Error));
    }
    error.ErrorMessage = ReadString(answer, "errorMessage");
    const auto details = answer.find("errorDetails");
    if (details != answer.end() && details->is_object())
    {
        for (const auto& [field, messages] : details->items())
        {
            auto& target = error.ErrorDetails[field];
            if (messages.is_string())
            {
                target.push_back(messages.get<std::string>());
                continue;
            }
            for (const auto& message : messages)
            {
                if (message.is_string())
                {
                    target.push_back(message.get<std::string>());
                }
            }
        }
    }
    return error;
}

void WriteRequestLog(const Backend::OperationInfo& info, const std::string& outcome,
                     std::chrono::steady_clock::time_point started)
{
    const auto& log = BackendStaticClient::RequestLog();
    if (!log)
    {
        return;
    }
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    log("POST " + std::string(info.Url) + ": " + outcome + " in " + std::to_string(elapsed.count()) + " ms");
}

void Fail(const Backend::OperationInfo& info, const BackendError& error, const FailureCallback& onFailure,
          std::chrono::steady_clock::time_point started)
{
    WriteRequestLog(info, error.ErrorName + " (" + std::to_string(static_cast<int32_t>(error.Error)) + ")",
                    started);
    onFailure(error);
}

void ReadAnswer(const Backend::OperationInfo& info, const HttpAnswer& answer, const AnswerReader& readAnswer,
                const FailureCallback& onFailure, std::chrono::steady_clock::time_point started)
{
    const auto unusable = [&](int httpCode, std::string message)
    {
        Fail(info, ClientError(info, BackendErrorCode::ServiceUnavailable, httpCode, std::move(message)),
             onFailure, started);
    };

    if (!answer.TransportError.empty())
    {
        unusable(0, "The backend could not be reached: " + answer.TransportError);
        return;
    }
    const int status = static_cast<int>(answer.Status);
    // Only failures name the status, so its text is made for them alone.
    const auto statusText = [status] { return "(HTTP " + std::to_string(status) + ")"; };
    const Json json = Backend::ParseJson(answer.Body);
    if (json.is_discarded() || !json.is_object())
    {
        unusable(status, "The backend's answer " + statusText() + " is not a JSON object.");
        return;
    }
    // An error answer is a failure whatever the HTTP status says.
    const auto errorCode = json.find("errorCode");
    if (errorCode != json.end())
    {
        if (!errorCode->is_number_integer())
        {
            unusable(status, "The backend's error answer " + statusText() + " has no numeric error code.");
            return;
        }
        Fail(info, ErrorFromAnswer(info, json, answer.Status), onFailure, started);
        return;
    }
    const auto data = json.find("data");
    if (status < 200 || status >= 300 || data == json.end() || !data->is_object())
    {
        unusable(status, "The backend's answer " + statusText() + " holds neither data nor an error.");
        return;
    }
    std::function<void()> deliver;
    try
    {
        deliver = readAnswer(*data);
    }
    catch (const Backend::WireFormatException& error)
    {
        unusable(status, "The backend's answer does not fit the published result: " + error.Message());
        return;
    }
    WriteRequestLog(info, std::to_string(status), started);
    deliver();
}

} // namespace

void FailWithoutRequest(const Backend::OperationInfo& info, BackendErrorCode code, std::string message,
                        FailureCallback onFailure)
{
    auto error = ClientError(info, code, 0, std::move(message));
    Runtime::MainThreadDispatcher::Instance().Post(
        [error = std::move(error), onFailure = std::move(onFailure)] { onFailure(error); });
}

void SendCall(const Backend::OperationInfo& info, Json body, bool fillTitleId,
              const BackendAuthenticationContext& context, AnswerReader readAnswer, FailureCallback onFailure)
{
    std::vector<std::string> headers{"Content-Type: application/json",
                                     "X-PlayFabSDK: " + std::string(BACKEND_CLIENT_SDK)};
    switch (info.Auth)
    {
    case Backend::AuthKind::None:
        break;
    case Backend::AuthKind::SessionTicket:
        if (!context.IsClientLoggedIn())
        {
            FailWithoutRequest(info, BackendErrorCode::NotAuthenticated,
                               "This operation needs a login, and no session ticket is held.",
                               std::move(onFailure));
            return;
        }
        headers.push_back("X-Authorization: " + context.ClientSessionTicket);
        break;
    case Backend::AuthKind::EntityToken:
        if (!context.IsEntityLoggedIn())
        {
            FailWithoutRequest(info, BackendErrorCode::EntityTokenMissing,
                               "This operation needs a login, and no entity token is held.",
                               std::move(onFailure));
            return;
        }
        headers.push_back("X-EntityToken: " + context.EntityToken);
        break;
    }

    const BackendSettings& settings = BackendStaticClient::Settings();
    std::string problem;
    const auto endpoint = ResolveEndpoint(settings, problem);
    if (!endpoint)
    {
        FailWithoutRequest(info, BackendErrorCode::InvalidAPIEndpoint, std::move(problem),
                           std::move(onFailure));
        return;
    }
    if (fillTitleId)
    {
        body["TitleId"] = settings.TitleId;
    }
    const auto& tags = BackendStaticClient::GlobalCustomTags();
    if (!tags.empty())
    {
        body["CustomTags"] = tags;
    }

    HttpPost post;
    post.Url = *endpoint + std::string(info.Url);
    post.Headers = std::move(headers);
    post.Body = body.dump(-1, ' ', false, Json::error_handler_t::replace);
    post.Timeout = settings.RequestTimeout;
    post.MaxAnswerBytes = settings.MaxAnswerBytes;
    CurlMultiTransport::Shared().Post(
        std::move(post), [info, readAnswer = std::move(readAnswer), onFailure = std::move(onFailure),
                          started = std::chrono::steady_clock::now()](const HttpAnswer& answer)
        { ReadAnswer(info, answer, readAnswer, onFailure, started); });
}

} // namespace Dunmarrow::Corvex::PlayFab::Detail
