#pragma once

#include "corvex-playfab/client/backend_call.h"
#include "corvex-playfab/client/backend_settings.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Dunmarrow::Corvex::PlayFab
{

/// The process-wide entry of the backend client, usable without any `BackendClient`: the client's
/// settings, the custom tags sent with every request, the static authentication context and calls made
/// with it (such as GetTitlePublicKey, which needs no login). Main thread only.
class BackendStaticClient
{
public:
    BackendStaticClient() = delete;

    /// The settings every request reads when it is sent (title id, endpoint, timeout, answer limit).
    static BackendSettings& Settings();

    /// The custom tags added as "CustomTags" to the body of every request sent while they are set; an
    /// empty table adds nothing.
    static std::map<std::string, std::string>& GlobalCustomTags();

    /// The static authentication context, which calls made through this entry use.
    static const std::shared_ptr<BackendAuthenticationContext>& AuthenticationContext();

    /// Empties the static authentication context.
    static void ForgetAllCredentials();

    /// Where one line per finished request goes ("POST /Client/GetTime: 200 in 3 ms"); empty for none.
    /// The lines never hold credentials or bodies.
    static void SetRequestLog(std::function<void(const std::string&)> log);
    static const std::function<void(const std::string&)>& RequestLog();

    /// Sends a Client operation with the static context's credentials; see `BackendClient::Call`.
    template <ClientOperation TOperation>
    static void Call(const typename TOperation::Request& request,
                     SuccessCallback<typename TOperation::Result> onSuccess, FailureCallback onFailure)
    {
        Detail::Call<TOperation>(AuthenticationContext(), request, std::move(onSuccess),
                                 std::move(onFailure));
    }
};

} // namespace Dunmarrow::Corvex::PlayFab
