#pragma once

#include "corvex-playfab/client/backend_client.h"
#include "corvex/analytics/analytics_service.h"
#include "corvex/analytics/analytics_settings.h"
#include "corvex/configuration/option.h"
#include "corvex/logging/logger.h"
#include "corvex/logging/logger_factory.h"
#include "runtime/type_info.h"

#include <memory>

namespace Dunmarrow::Corvex::PlayFab
{

/// Custom events on the backend's Client API: WritePlayerEvent for the player's scope, WriteTitleEvent for
/// the title's. Posting never throws and never waits; an event that is not sent (no name, nobody logged
/// in, an unknown scope, an error while sending) and an event the backend refuses each end in an error
/// line of this class's logger. Nothing is retried.
class PlayFabAnalyticsService final : public Runtime::Object, public Analytics::IAnalyticsService
{
public:
    using RuntimeType =
        Runtime::TypeDescription<PlayFabAnalyticsService,
                                 Runtime::Bases<Analytics::IAnalyticsService, ICorvexService>,
                                 Runtime::Constructor<BackendClient, Logging::ILoggerFactory,
                                                      Configuration::IOption<Analytics::AnalyticsSettings>>>;

    /// Over `api`, logging through this class's logger from `loggerFactory` when one is given. With
    /// `DisableCustomEvents` in `settings` (read once, here) posting does nothing at all.
    PlayFabAnalyticsService(
        std::shared_ptr<BackendClient> api, const std::shared_ptr<Logging::ILoggerFactory>& loggerFactory,
        const std::shared_ptr<Configuration::IOption<Analytics::AnalyticsSettings>>& settings);

    /// The backend's availability, as every backend service answers it.
    Runtime::Task<ServiceStatus>
    CheckServiceAvailabilityAsync(Runtime::CancellationToken cancellationToken) override;
    /// Every operation is supported.
    bool IsApiSupported(std::string_view apiName) override;

    /// Sends the event with the entries of `eventData` whose names are not blank.
    void PostEvent(const std::string& eventName, const std::optional<Analytics::AnalyticEventData>& eventData,
                   Analytics::AnalyticEventScope scope) override;

private:
    template <typename TOperation>
    void Send(const std::string& eventName, const std::optional<Backend::JsonMap<Backend::Json>>& body);
    void LogError(const std::string& message) const;

    std::shared_ptr<Logging::ILogger> _logger;
    std::shared_ptr<Logging::IDebugLogger> _debugLogger;
    std::shared_ptr<BackendClient> _api;
    bool _disableCustomEvents = false;
};

} // namespace Dunmarrow::Corvex::PlayFab
