#include "corvex-playfab/analytics/playfab_analytics_service.h"

#include "corvex-playfab/playfab_utils.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

namespace Dunmarrow::Corvex::PlayFab
{
namespace AnalyticsDetail
{

bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace AnalyticsDetail

PlayFabAnalyticsService::PlayFabAnalyticsService(
    std::shared_ptr<BackendClient> api, const std::shared_ptr<Logging::ILoggerFactory>& loggerFactory,
    const std::shared_ptr<Configuration::IOption<Analytics::AnalyticsSettings>>& settings)
    : _api(std::move(api)), _disableCustomEvents(settings && settings->Value().DisableCustomEvents)
{
    if (loggerFactory)
    {
        _logger = loggerFactory->CreateLogger<PlayFabAnalyticsService>();
        _debugLogger = std::dynamic_pointer_cast<Logging::IDebugLogger>(_logger);
    }
}

Runtime::Task<ServiceStatus>
PlayFabAnalyticsService::CheckServiceAvailabilityAsync(Runtime::CancellationToken cancellationToken)
{
    return PlayFabUtils::GetPlayFabServiceStatusAsync(std::move(cancellationToken));
}

bool PlayFabAnalyticsService::IsApiSupported(std::string_view)
{
    return true;
}

void PlayFabAnalyticsService::PostEvent(const std::string& eventName,
                                        const std::optional<Analytics::AnalyticEventData>& eventData,
                                        Analytics::AnalyticEventScope scope)
{
    if (_disableCustomEvents)
    {
        return;
    }
    if (AnalyticsDetail::IsBlank(eventName))
    {
        LogError("Event name cannot be null or empty, this event will be ignored.");
        return;
    }
    if (!_api || !_api->IsClientLoggedIn())
    {
        LogError("Player is not authenticated, event '" + eventName + "' will be ignored.");
        return;
    }
    try
    {
        std::optional<Backend::JsonMap<Backend::Json>> body;
        if (eventData)
        {
            body.emplace();
            for (const auto& [key, value] : *eventData)
            {
                if (!AnalyticsDetail::IsBlank(key))
                {
                    (*body)[key] = Backend::Json(value);
                }
            }
        }
        switch (scope)
        {
        case Analytics::AnalyticEventScope::Player:
            Send<Backend::WritePlayerEvent>(eventName, body);
            break;
        case Analytics::AnalyticEventScope::Title:
            Send<Backend::WriteTitleEvent>(eventName, body);
            break;
        default:
            if (_logger)
            {
                _logger->LogFormat(Logging::LogType::Error,
                                   "Unknown event scope '{0}', event '{1}' will be ignored.",
                                   static_cast<int32_t>(scope), eventName);
            }
            break;
        }
    }
    catch (...)
    {
        Logging::EnsureLogException(_logger.get(), std::current_exception());
    }
}

template <typename TOperation>
void PlayFabAnalyticsService::Send(const std::string& eventName,
                                   const std::optional<Backend::JsonMap<Backend::Json>>& body)
{
    _api->Call<TOperation>(
        {.Body = body, .EventName = eventName},
        [eventName, body, debugLogger = _debugLogger](const Backend::WriteEventResponse& response)
        {
            if (debugLogger && debugLogger->LogEnabled() && debugLogger->IsDebugLoggingEnabled())
            {
                debugLogger->Log("Custom event '" + eventName + "' has been posted with ID: '" +
                                 response.EventId.value_or("") + "', Body: " +
                                 (body ? Backend::ToJson(*body).dump() : std::string("(empty)")));
            }
        },
        [eventName, logger = _logger](const BackendError& error)
        {
            if (logger && logger->LogEnabled())
            {
                logger->LogFormat(Logging::LogType::Error, "Failed to write custom event '{0}': {1}",
                                  eventName, error.ErrorName);
            }
        });
}

void PlayFabAnalyticsService::LogError(const std::string& message) const
{
    if (_logger)
    {
        _logger->LogError(message);
    }
}

} // namespace Dunmarrow::Corvex::PlayFab
