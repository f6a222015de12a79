#pragma once

#include "corvex-playfab/client/backend_client.h"
#include "corvex/core/corvex_object.h"
#include "corvex/live_data/live_data_service.h"
#include "corvex/logging/logger.h"
#include "corvex/logging/logger_factory.h"
#include "runtime/type_info.h"

#include <functional>
#include <memory>
#include <string>

namespace Dunmarrow::Corvex::PlayFab
{

/// Title data, publisher data and news from the backend's Client API. Each call stands alone: it throws
/// "Current player is not authenticated." at once when nobody is logged in through the client, and
/// otherwise fails its task with the account exceptions for 1001 and 1002 and a `CorvexException` with the
/// backend's message for any other error. A cancelled token ends the task at once; the request goes on
/// and its answer is ignored.
class PlayFabLiveDataService final : public Runtime::Object, public Data::ILiveDataService
{
public:
    using RuntimeType =
        Runtime::TypeDescription<PlayFabLiveDataService,
                                 Runtime::Bases<Data::ILiveDataService, ICorvexService>,
                                 Runtime::Constructor<ICorvex, BackendClient, Logging::ILoggerFactory>>;

    /// Over `api`; backend error reports go to the debug log when `loggerFactory` gives a logger for this
    /// class that offers debug logging.
    PlayFabLiveDataService(const std::shared_ptr<ICorvex>& corvex, std::shared_ptr<BackendClient> api,
                           const std::shared_ptr<Logging::ILoggerFactory>& loggerFactory);

    /// The backend's availability, as every backend service answers it.
    Runtime::Task<ServiceStatus>
    CheckServiceAvailabilityAsync(Runtime::CancellationToken cancellationToken) override;
    /// Every operation is supported.
    bool IsApiSupported(std::string_view apiName) override;

    /// Sends GetTitleNews with the count.
    Runtime::Task<Data::GetNewsResult>
    GetTitleNewsAsync(std::optional<int32_t> count = std::nullopt,
                      Runtime::CancellationToken cancellationToken = {}) override;
    /// Sends GetTitleData with the keys, or without keys for all.
    Runtime::Task<Data::GetKeyValueDataResult>
    GetTitleDataAsync(const std::optional<std::vector<std::string>>& keys = std::nullopt,
                      Runtime::CancellationToken cancellationToken = {}) override;
    /// Sends GetPublisherData with the keys. For all keys it sends an empty list: the backend requires the
    /// field and answers every key for an empty one.
    Runtime::Task<Data::GetKeyValueDataResult>
    GetPublisherDataAsync(const std::optional<std::vector<std::string>>& keys = std::nullopt,
                          Runtime::CancellationToken cancellationToken = {}) override;

private:
    template <typename TOperation>
    Runtime::Task<Data::GetKeyValueDataResult>
    GetKeyValueData(const typename TOperation::Request& request,
                    const Runtime::CancellationToken& cancellationToken);
    // Writes a backend error's report to the log, or is empty without a debug logger.
    std::function<void(const std::string&)> ReportWriter() const;

    std::weak_ptr<ICorvex> _corvex;
    std::shared_ptr<Logging::IDebugLogger> _debugLogger;
    std::shared_ptr<BackendClient> _api;
};

} // namespace Dunmarrow::Corvex::PlayFab
