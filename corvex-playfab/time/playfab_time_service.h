#pragma once

#include "corvex-playfab/client/backend_client.h"
#include "corvex/core/corvex_object.h"
#include "corvex/logging/logger.h"
#include "corvex/logging/logger_factory.h"
#include "corvex/time/corvex_time.h"
#include "runtime/type_info.h"

#include <memory>
#include <optional>

namespace Dunmarrow::Corvex::PlayFab
{

/// The backend's clock through GetTime. Between readings the time is predicted from the last reading plus
/// the engine's real time elapsed since, so changing the device clock does not move it. One query is in
/// flight at a time: every caller during it shares its task, in the form (local or UTC) and under the
/// cancellation token of the caller that started it. Main thread only. Always held by `std::shared_ptr`.
class PlayFabTimeService final : public Runtime::Object,
                                 public ICorvexTime,
                                 public std::enable_shared_from_this<PlayFabTimeService>
{
public:
    using RuntimeType =
        Runtime::TypeDescription<PlayFabTimeService, Runtime::Bases<ICorvexTime>,
                                 Runtime::Constructor<ICorvex, Logging::ILoggerFactory, BackendClient>>;

    /// Over `api`, logging through this class's logger from `loggerFactory` when one is given.
    PlayFabTimeService(const std::shared_ptr<ICorvex>& corvex,
                       const std::shared_ptr<Logging::ILoggerFactory>& loggerFactory,
                       std::shared_ptr<BackendClient> api);

    /// The predicted time when `localPredicted` and a reading exists, else the server's; in the device's
    /// local offset. Throws `InvalidOperationException` "PlayFab client is not logged in." at once when it
    /// must ask and nobody is logged in; a failed query fails with `CorvexException` "Failed to get current
    /// time from server. (<code>)".
    Runtime::Task<Runtime::DateTimeOffset>
    GetTimeAsync(bool localPredicted = true, Runtime::CancellationToken cancellationToken = {}) override;
    /// The same in UTC.
    Runtime::Task<Runtime::DateTimeOffset>
    GetUtcTimeAsync(bool localPredicted = true, Runtime::CancellationToken cancellationToken = {}) override;

private:
    enum class TimeForm
    {
        Local,
        Utc,
    };

    std::optional<Runtime::DateTimeOffset> TryGetLocalPredictedUtcTime() const;
    Runtime::Task<Runtime::DateTimeOffset> GetServerTime(TimeForm form,
                                                         Runtime::CancellationToken cancellationToken);
    void OnServerTime(const Runtime::Task<Runtime::DateTimeOffset>& query,
                      const Runtime::DateTimeOffset& answer);
    void ForgetQuery(const Runtime::Task<Runtime::DateTimeOffset>& query);

    const Backend::GetTimeRequest _request{};
    std::weak_ptr<ICorvex> _corvex;
    std::shared_ptr<BackendClient> _api;
    std::shared_ptr<Logging::ILogger> _logger;
    std::shared_ptr<Logging::IDebugLogger> _debugLogger;
    std::optional<Runtime::DateTimeOffset> _latestServerTimeUtc;
    double _latestServerTimeReceivedTime = 0;
    Runtime::Task<Runtime::DateTimeOffset> _pendingServerTask;
};

} // namespace Dunmarrow::Corvex::PlayFab
