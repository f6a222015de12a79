#include "corvex-playfab/playfab_utils.h"

#include "corvex-playfab/client/backend_static_client.h"
#include "corvex-playfab/task_utils.h"
#include "runtime/errors.h"

namespace Dunmarrow::Corvex::PlayFab
{
namespace
{

ServiceStatus StatusOf(BackendErrorCode code)
{
    switch (code)
    {
    case BackendErrorCode::ServiceUnavailable:
        return ServiceStatus::TemporaryUnavailable;
    case BackendErrorCode::DownstreamServiceUnavailable:
    case BackendErrorCode::NotAuthorizedByTitle:
        return ServiceStatus::UnderMaintenance;
    case BackendErrorCode::InvalidAPIEndpoint:
    case BackendErrorCode::APIRequestsDisabledForTitle:
    case BackendErrorCode::TitleDeleted:
        return ServiceStatus::NotAvailable;
    default:
        // The expected rejection of the dummy secret shows that the service answers.
        return ServiceStatus::Available;
    }
}

const Backend::GetTitlePublicKeyRequest& ProbeRequest()
{
    static const Backend::GetTitlePublicKeyRequest s_request{
        .TitleId = BackendStaticClient::Settings().TitleId, .TitleSharedSecret = "-"};
    return s_request;
}

} // namespace

Runtime::DateTimeOffset PlayFabUtils::ToDateTimeOffset(const Runtime::DateTimeOffset& utc)
{
    return utc.ToUniversalTime().ToLocalTime();
}

std::optional<Runtime::DateTimeOffset>
PlayFabUtils::ToDateTimeOffset(const std::optional<Runtime::DateTimeOffset>& utc)
{
    if (!utc || *utc == Runtime::DateTimeOffset())
    {
        return std::nullopt;
    }
    return ToDateTimeOffset(*utc);
}

void PlayFabUtils::ThrowIfNotAuthenticated(const std::shared_ptr<BackendClient>& client)
{
    if (client == nullptr || !client->IsClientLoggedIn())
    {
        throw Runtime::InvalidOperationException("Current player is not authenticated.");
    }
}

Runtime::Task<ServiceStatus> PlayFabUtils::GetPlayFabServiceStatusAsync(Runtime::CancellationToken token)
{
    const auto source = TaskUtils::CreateTaskCompletionSource<ServiceStatus>(token);
    BackendStaticClient::Call<Backend::GetTitlePublicKey>(
        ProbeRequest(),
        [source](const Backend::GetTitlePublicKeyResult&) { source.TrySetResult(ServiceStatus::Available); },
        [source](const BackendError& error) { source.TrySetResult(StatusOf(error.Error)); });
    return source.Task();
}

} // namespace Dunmarrow::Corvex::PlayFab
