#pragma once

#include "corvex-playfab/client/backend_client.h"
#include "corvex-playfab/client/backend_data_client.h"
#include "corvex-playfab/playfab_options.h"
#include "corvex/configuration/option.h"
#include "corvex/core/corvex_object.h"
#include "corvex/data/player_data_service.h"
#include "corvex/dependency_injection/service_provider.h"
#include "corvex/logging/logger.h"
#include "corvex/logging/logger_factory.h"
#include "runtime/type_info.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Dunmarrow::Corvex::PlayFab
{

/// `IPlayerDataService` on the backend. Files live in the entity file store; objects in the store that
/// `PlayFabPlayerDataSettings.ObjectsBackend` names: the entity objects (`Entities`, versioned by the
/// player's profile version, which newerThanVersion cannot filter by) or the player's user data (`UserData`,
/// versioned by its data version; expectedVersion is not checked there and keys must be given). Without an
/// option object the user data store is used.
///
/// Every member throws at the call, before any request: `InvalidOperationException` "The player is not
/// authenticated." without an entity login, and the argument errors of `PlayerDataArguments` (versions
/// included). Versions are decimal text. The latest profile version of any entity answer is kept and sent by
/// `EndFileUploadsAsync` without an expected version. Backend errors: 1001 and 1002 as the account
/// exceptions, 1045 and 1351 as `DataNotFound`, 1214 as `DataLimitExceeded`, 1350 as `DataOperationPending`,
/// 1352 as `DataVersionMismatch`, anything else as `Unknown` with the backend's message (after a debug
/// warning with the error report); an answer that cannot be converted fails with `Unknown` too.
class PlayFabPlayerDataService final : public Runtime::Object,
                                       public Data::IPlayerDataService,
                                       public std::enable_shared_from_this<PlayFabPlayerDataService>
{
public:
    using RuntimeType =
        Runtime::TypeDescription<PlayFabPlayerDataService,
                                 Runtime::Bases<Data::IPlayerDataService, ICorvexService>,
                                 Runtime::Constructor<ICorvex, Logging::ILoggerFactory, IServiceProvider,
                                                      Configuration::IOption<PlayFabPlayerDataSettings>>>;

    /// `corvex` is held weakly (it owns this service); the clients come from `services` (the data client
    /// always, `BackendClient` for the user data store), whose absence throws `InvalidOperationException`.
    /// `loggerFactory` and `settings` may be absent.
    PlayFabPlayerDataService(
        const std::shared_ptr<ICorvex>& corvex, const std::shared_ptr<Logging::ILoggerFactory>& loggerFactory,
        const std::shared_ptr<IServiceProvider>& services,
        const std::shared_ptr<Configuration::IOption<PlayFabPlayerDataSettings>>& settings);

    Runtime::Task<ServiceStatus>
    CheckServiceAvailabilityAsync(Runtime::CancellationToken cancellationToken = {}) override;
    /// True for every name.
    bool IsApiSupported(std::string_view apiName) override;

    /// All the player's files (the names are checked, not used to filter).
    Runtime::Task<Data::GetFilesResult>
    GetFilesAsync(const Names& fileNames, Runtime::CancellationToken cancellationToken = {}) override;
    Runtime::Task<Data::AbortFileUploadsResult>
    AbortFileUploadsAsync(const Names& fileNames, const Version& expectedVersion,
                          Runtime::CancellationToken cancellationToken = {}) override;
    Runtime::Task<Data::BeginFileUploadsResult>
    BeginFileUploadsAsync(const Names& fileNames, const Version& expectedVersion,
                          Runtime::CancellationToken cancellationToken = {}) override;
    Runtime::Task<Data::EndFileUploadsResult>
    EndFileUploadsAsync(const Names& fileNames, const Version& expectedVersion,
                        Runtime::CancellationToken cancellationToken = {}) override;
    Runtime::Task<Data::DeleteFilesResult>
    DeleteFilesAsync(const Names& fileNames, const Version& expectedVersion,
                     Runtime::CancellationToken cancellationToken = {}) override;
    Runtime::Task<Data::GetObjectsResult>
    GetPlayerObjectsAsync(const Names& keys, bool getAsSerialized, const Version& newerThanVersion,
                          Runtime::CancellationToken cancellationToken = {}) override;
    Runtime::Task<Data::UpdateObjectsResult>
    UpdatePlayerObjectsAsync(const std::vector<Data::ObjectUpdate>& updates, const Version& expectedVersion,
                             Runtime::CancellationToken cancellationToken = {}) override;

private:
    /// Sends `request` as `TOperation` and completes with `convert(service, answer)`.
    template <typename TOperation, typename TConvert>
    auto Send(const typename TOperation::Request& request, Runtime::CancellationToken token,
              TConvert convert);

    void ThrowIfNotAuthenticated() const;
    /// The player's entity, as the data client's login names it.
    Backend::EntityKey Entity() const;
    bool UsesEntities() const { return _objectsBackend == PlayerDataBackend::Entities; }

    std::weak_ptr<ICorvex> _corvex;
    std::shared_ptr<Logging::ILogger> _logger;
    std::shared_ptr<Logging::IDebugLogger> _debugLogger;
    std::shared_ptr<BackendDataClient> _dataClient;
    std::shared_ptr<BackendClient> _client;
    PlayerDataBackend _objectsBackend;
    int32_t _latestVersion = 0;
};

} // namespace Dunmarrow::Corvex::PlayFab
