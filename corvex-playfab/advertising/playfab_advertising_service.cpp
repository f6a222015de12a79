#include "corvex-playfab/advertising/playfab_advertising_service.h"

#include "corvex-playfab/playfab_utils.h"
#include "corvex-playfab/service_failure.h"
#include "corvex-playfab/task_utils.h"
#include "runtime/errors.h"

#include <cmath>
#include <exception>
#include <utility>

namespace Dunmarrow::Corvex::PlayFab
{
namespace AdvertisingDetail
{

using Advertising::AdActivity;
using Advertising::AdPlacementInfo;

std::optional<Runtime::TimeSpan> ResetTimeOf(const std::optional<double>& minutes)
{
    if (!minutes)
    {
        return std::nullopt;
    }
    // A time span holds about 29,000 years; anything beyond that, or not a number, is no period at all.
    if (!std::isfinite(*minutes) || std::abs(*minutes) >= Runtime::TimeSpan::MaxValue().TotalMinutes())
    {
        throw Runtime::ArgumentOutOfRangeException("PlacementViewsResetMinutes", std::to_string(*minutes),
                                                   "The placement's reset time is out of range.");
    }
    return Runtime::TimeSpan::FromMinutes(*minutes);
}

std::shared_ptr<const AdPlacementInfo> InfoOf(const Backend::AdPlacementDetails& details)
{
    return std::make_shared<const AdPlacementInfo>(
        details.PlacementId.value_or(""), details.PlacementName.value_or(""), details.PlacementViewsRemaining,
        ResetTimeOf(details.PlacementViewsResetMinutes));
}

} // namespace AdvertisingDetail

PlayFabAdvertisingService::PlayFabAdvertisingService(
    const std::shared_ptr<ICorvex>& corvex, std::shared_ptr<BackendClient> api,
    const std::shared_ptr<Logging::ILoggerFactory>& loggerFactory)
    : _corvex(corvex), _api(std::move(api))
{
    if (loggerFactory)
    {
        _debugLogger = std::dynamic_pointer_cast<Logging::IDebugLogger>(
            loggerFactory->CreateLogger<PlayFabAdvertisingService>());
    }
}

Runtime::Task<ServiceStatus>
PlayFabAdvertisingService::CheckServiceAvailabilityAsync(Runtime::CancellationToken cancellationToken)
{
    return PlayFabUtils::GetPlayFabServiceStatusAsync(std::move(cancellationToken));
}

bool PlayFabAdvertisingService::IsApiSupported(std::string_view apiName)
{
    return apiName != "ReportAdRevenue";
}

Runtime::Task<Advertising::GetAdPlacementsResult>
PlayFabAdvertisingService::GetAdPlacementsAsync(const std::string& adAppId, const std::string& placementName,
                                                Runtime::CancellationToken cancellationToken)
{
    if (adAppId.empty())
    {
        throw Runtime::ArgumentException("Ad App ID cannot be null or empty.", "adAppId");
    }
    PlayFabUtils::ThrowIfNotAuthenticated(_api);
    const auto source =
        TaskUtils::CreateTaskCompletionSource<Advertising::GetAdPlacementsResult>(cancellationToken);
    Backend::GetAdPlacementsRequest request{.AppId = adAppId};
    if (!placementName.empty())
    {
        request.Identifier = Backend::NameIdentifier{.Name = placementName};
    }
    _api->Call<Backend::GetAdPlacements>(
        request,
        [source, weakSelf = weak_from_this()](const Backend::GetAdPlacementsResult& result)
        {
            try
            {
                const auto self = weakSelf.lock();
                Advertising::GetAdPlacementsResult placements;
                for (const Backend::AdPlacementDetails& details :
                     result.AdPlacements.value_or(std::vector<Backend::AdPlacementDetails>{}))
                {
                    placements.Placements.push_back(AdvertisingDetail::InfoOf(details));
                    if (self && details.PlacementId && !details.PlacementId->empty())
                    {
                        self->_rewards[*details.PlacementId] = details.RewardId.value_or("");
                    }
                }
                source.TrySetResult(std::move(placements));
            }
            catch (...)
            {
                source.TrySetException(std::current_exception());
            }
        },
        FailWithCommonErrors(source, _corvex, ReportWriter()));
    return source.Task();
}

Runtime::Task<void> PlayFabAdvertisingService::ReportAdActivityAsync(
    const std::shared_ptr<const Advertising::AdPlacementInfo>& placement, Advertising::AdActivity activity,
    Runtime::CancellationToken cancellationToken)
{
    if (!placement)
    {
        throw Runtime::ArgumentNullException("placement");
    }
    const std::string& placementId = placement->Id();
    if (placementId.empty())
    {
        throw Runtime::ArgumentException("Placement ID cannot be null or empty.", "placementId");
    }
    const auto reward = _rewards.find(placementId);
    if (reward == _rewards.end())
    {
        throw Runtime::ArgumentException("GetAdPlacementsAsync must be called before reporting ad activity.",
                                         "placementId");
    }
    PlayFabUtils::ThrowIfNotAuthenticated(_api);
    if (_debugLogger && _debugLogger->IsDebugLoggingEnabled())
    {
        _debugLogger->LogFormat(Logging::LogType::Log, "Ad activity for placement '{0}': {1}.", placementId,
                                Advertising::ToString(activity));
    }
    const std::string& rewardId = reward->second;
    switch (activity)
    {
    case Advertising::AdActivity::Started:
        return Report<Backend::ReportAdActivity>(
            {.Activity = Backend::AdActivity::Start, .PlacementId = placementId, .RewardId = rewardId},
            cancellationToken);
    case Advertising::AdActivity::Skipped:
        return Report<Backend::ReportAdActivity>(
            {.Activity = Backend::AdActivity::Closed, .PlacementId = placementId, .RewardId = rewardId},
            cancellationToken);
    case Advertising::AdActivity::Completed:
        return Report<Backend::ReportAdActivity>(
            {.Activity = Backend::AdActivity::End, .PlacementId = placementId, .RewardId = rewardId},
            cancellationToken);
    case Advertising::AdActivity::Displayed:
    default:
        return Report<Backend::RewardAdActivity>({.PlacementId = placementId, .RewardId = rewardId},
                                                 cancellationToken);
    }
}

Runtime::Task<void>
PlayFabAdvertisingService::ReportAdRevenue(const std::shared_ptr<const Advertising::AdPlacementInfo>&, double,
                                           Runtime::CancellationToken)
{
    throw Runtime::NotSupportedException("PlayFab does not support reporting ad revenue.");
}

template <typename TOperation>
Runtime::Task<void> PlayFabAdvertisingService::Report(const typename TOperation::Request& request,
                                                      const Runtime::CancellationToken& cancellationToken)
{
    const auto source = TaskUtils::CreateTaskCompletionSource<void>(cancellationToken);
    _api->Call<TOperation>(
        request, [source](const typename TOperation::Result&) { source.TrySetResult(); },
        FailWithCommonErrors(source, _corvex, ReportWriter()));
    return source.Task();
}

std::function<void(const std::string&)> PlayFabAdvertisingService::ReportWriter() const
{
    if (!_debugLogger)
    {
        return {};
    }
    return [debugLogger = _debugLogger](const std::string& report) { debugLogger->LogError(report); };
}

} // namespace Dunmarrow::Corvex::PlayFab
