#pragma once

#include "corvex-playfab/client/backend_authentication_context.h"
#include "corvex-playfab/client/backend_error.h"
#include "corvex-playfab/client/backend_operation.h"
#include "corvex-playfab/client/models/login_models.h"
#include "corvex-playfab/client/wire_json.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Dunmarrow::Corvex::PlayFab
{

/// What the client sends as "X-PlayFabSDK": our client's name and version.
inline constexpr std::string_view BACKEND_CLIENT_SDK = "CorvexPlayFabClient-1.0.0";

/// Receives the result of a successful call.
template <typename TResult> using SuccessCallback = std::function<void(const TResult&)>;
/// Receives the error of a failed call.
using FailureCallback = std::function<void(const BackendError&)>;

/// A Client API operation (everything but entity objects and files).
template <typename T>
concept ClientOperation = Backend::BackendOperation<T> &&(!T::INFO.IsEntityData());
/// An entity data operation ("/Object/...", "/File/...").
template <typename T>
concept DataOperation = Backend::BackendOperation<T> && T::INFO.IsEntityData();

namespace Detail
{

/// Reads the "data" of a successful answer into the typed result and returns its delivery to the caller;
/// throws `WireFormatException` when the data does not fit the result model.
using AnswerReader = std::function<std::function<void()>(const Backend::Json& data)>;

/// The untyped half of a call: checks the credential and the endpoint, adds the title id and the custom
/// tags to `body`, posts it and reads the answer's envelope. On success the delivery that `readAnswer`
/// returns runs; a failure, or data that `readAnswer` rejects, runs `onFailure` instead.
void SendCall(const Backend::OperationInfo& info, Backend::Json body, bool fillTitleId,
              const BackendAuthenticationContext& context, AnswerReader readAnswer,
              FailureCallback onFailure);

/// Runs `onFailure` on a later pump with an error raised by the client, without any request.
void FailWithoutRequest(const Backend::OperationInfo& info, BackendErrorCode code, std::string message,
                        FailureCallback onFailure);

/// Sends `request` as `TOperation` with the credentials of `context`. Returns at once; exactly one of the
/// callbacks runs later, on the main thread. A login's answer is stored in `context` before `onSuccess`
/// runs, whether or not anybody still waits for it.
template <Backend::BackendOperation TOperation>
void Call(const std::shared_ptr<BackendAuthenticationContext>& context,
          const typename TOperation::Request& request, SuccessCallback<typename TOperation::Result> onSuccess,
          FailureCallback onFailure)
{
    using Result = typename TOperation::Result;
    Backend::Json body;
    try
    {
        body = Backend::ToJson(request);
    }
    catch (const Backend::WireFormatException& error)
    {
        FailWithoutRequest(TOperation::INFO, BackendErrorCode::InvalidParams, error.Message(),
                           std::move(onFailure));
        return;
    }
    bool fillTitleId = false;
    if constexpr (requires { request.TitleId; })
    {
        fillTitleId = request.TitleId.empty();
    }
    auto readAnswer = [context, onSuccess = std::move(onSuccess)](const Backend::Json& data) mutable
    {
        auto result = std::make_shared<Result>();
        Backend::FromJson(data, *result);
        if constexpr (std::is_same_v<Result, Backend::LoginResult>)
        {
            context->StoreLogin(*result);
        }
        return std::function<void()>([onSuccess = std::move(onSuccess), result] { onSuccess(*result); });
    };
    SendCall(TOperation::INFO, std::move(body), fillTitleId, *context, std::move(readAnswer),
             std::move(onFailure));
}

} // namespace Detail

} // namespace Dunmarrow::Corvex::PlayFab
