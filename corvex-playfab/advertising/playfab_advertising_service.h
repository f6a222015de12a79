#pragma once

#include "corvex-playfab/client/backend_client.h"
#include "corvex/advertising/advertising_service.h"
#include "corvex/core/corvex_object.h"
#include "corvex/logging/logger.h"
#include "corvex/logging/logger_factory.h"
#include "runtime/type_info.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Dunmarrow::Corvex::PlayFab
{

/// Ad placements and ad activity on the backend's Client API. Every placement answer remembers each
/// placement's reward id, and activity can be reported only for a placement some answer has listed since
/// the service was made. Argument and login errors are thrown by the call itself; backend errors fail the
/// task with the account exceptions for 1001 and 1002 and a `CorvexException` with the backend's message
/// otherwise. Always held by `std::shared_ptr`.
class PlayFabAdvertisingService final : public Runtime::Object,
                                        public Advertising::IAdvertisingService,
                                        public std::enable_shared_from_this<PlayFabAdvertisingService>
{
public:
    using RuntimeType =
        Runtime::TypeDescription<PlayFabAdvertisingService,
                                 Runtime::Bases<Advertising::IAdvertisingService, ICorvexService>,
                                 Runtime::Constructor<ICorvex, BackendClient, Logging::ILoggerFactory>>;

    /// Over `api`; backend error reports and activity lines go to this class's logger from `loggerFactory`
    /// when it offers debug logging.
    PlayFabAdvertisingService(const std::shared_ptr<ICorvex>& corvex, std::shared_ptr<BackendClient> api,
                              const std::shared_ptr<Logging::ILoggerFactory>& loggerFactory);

    /// The backend's availability, as every backend service answers it.
    Runtime::Task<ServiceStatus>
    CheckServiceAvailabilityAsync(Runtime::CancellationToken cancellationToken) override;
    /// False for "ReportAdRevenue", true for everything else.
    bool IsApiSupported(std::string_view apiName) override;

    /// Sends GetAdPlacements; the answer's placements in order, each with its reset time in minutes turned
    /// into a time span.
    Runtime::Task<Advertising::GetAdPlacementsResult>
    GetAdPlacementsAsync(const std::string& adAppId, const std::string& placementName = {},
                         Runtime::CancellationToken cancellationToken = {}) override;
    /// Sends ReportAdActivity (Start for `Started`, Closed for `Skipped`, End for `Completed`) or, for
    /// `Displayed` and any other value, RewardAdActivity, with the placement's remembered reward id.
    Runtime::Task<void>
    ReportAdActivityAsync(const std::shared_ptr<const Advertising::AdPlacementInfo>& placement,
                          Advertising::AdActivity activity,
                          Runtime::CancellationToken cancellationToken = {}) override;
    /// Always throws `NotSupportedException`: the backend takes no revenue reports.
    Runtime::Task<void> ReportAdRevenue(const std::shared_ptr<const Advertising::AdPlacementInfo>& placement,
                                        double revenueInUsd,
                                        Runtime::CancellationToken cancellationToken = {}) override;

private:
    template <typename TOperation>
    Runtime::Task<void> Report(const typename TOperation::Request& request,
                               const Runtime::CancellationToken& cancellationToken);
    // Writes a backend error's report to the log, or is empty without a debug logger.
    std::function<void(const std::string&)> ReportWriter() const;

    std::weak_ptr<ICorvex> _corvex;
    std::shared_ptr<Logging::IDebugLogger> _debugLogger;
    std::shared_ptr<BackendClient> _api;
    std::map<std::string, std::string> _rewards;
};

} // namespace Dunmarrow::Corvex::PlayFab
