#include "corvex-playfab/data/playfab_player_data_service.h"

#include "corvex-playfab/data/player_data_arguments.h"
#include "corvex-playfab/data/player_data_conversion.h"
#include "corvex-playfab/error_extensions.h"
#include "corvex-playfab/playfab_utils.h"
#include "corvex-playfab/service_callbacks.h"
#include "corvex-playfab/task_utils.h"
#include "corvex/data/data_exception.h"
#include "corvex/dependency_injection/service_provider_extensions.h"
#include "runtime/errors.h"

#include <exception>
#include <string>
#include <type_traits>
#include <utility>

namespace Dunmarrow::Corvex::PlayFab
{
namespace
{

using Data::DataException;

/// The exception of a backend error that is not an account error.
DataException MapDataError(const BackendError& error, const std::shared_ptr<ICorvex>& corvex)
{
    switch (error.Error)
    {
    case BackendErrorCode::FileNotFound:
    case BackendErrorCode::NoEntityFileOperationPending:
        return DataException::DataNotFound(corvex);
    case BackendErrorCode::OverLimit:
        return DataException::DataLimitExceeded(corvex);
    case BackendErrorCode::EntityFileOperationPending:
        return DataException::DataOperationPending(corvex);
    case BackendErrorCode::EntityProfileVersionMismatch:
        return DataException::DataVersionMismatch(corvex);
    default:
        return DataException(corvex, Data::DataErrorCode::Unknown, error.ErrorMessage);
    }
}

template <typename TVersion> std::string VersionText(TVersion version)
{
    return std::to_string(version);
}

} // namespace

PlayFabPlayerDataService::PlayFabPlayerDataService(
    const std::shared_ptr<ICorvex>& corvex, const std::shared_ptr<Logging::ILoggerFactory>& loggerFactory,
    const std::shared_ptr<IServiceProvider>& services,
    const std::shared_ptr<Configuration::IOption<PlayFabPlayerDataSettings>>& settings)
    : _corvex(corvex),
      _logger(loggerFactory != nullptr ? loggerFactory->CreateLogger<PlayFabPlayerDataService>() : nullptr),
      _debugLogger(std::dynamic_pointer_cast<Logging::IDebugLogger>(_logger)),
      _objectsBackend(settings != nullptr ? settings->Value().ObjectsBackend : PlayerDataBackend::UserData)
{
    if (services == nullptr)
    {
        throw Runtime::ArgumentNullException("services");
    }
    _dataClient = GetRequiredService<BackendDataClient>(*services);
    if (!UsesEntities())
    {
        _client = GetRequiredService<BackendClient>(*services);
    }
}

template <typename TOperation, typename TConvert>
auto PlayFabPlayerDataService::Send(const typename TOperation::Request& request,
                                    Runtime::CancellationToken token, TConvert convert)
{
    using Answer = typename TOperation::Result;
    using Converted = std::invoke_result_t<TConvert&, PlayFabPlayerDataService&, const Answer&>;
    const auto source = TaskUtils::CreateTaskCompletionSource<Converted>(token);
    auto onSuccess = Detail::WhileAlive(
        weak_from_this(), source,
        [source, convert = std::move(convert)](PlayFabPlayerDataService& self, const Answer& answer)
        {
            if constexpr (TOperation::INFO.IsEntityData())
            {
                self._latestVersion = answer.ProfileVersion;
            }
            try
            {
                source.TrySetResult(convert(self, answer));
            }
            catch (const DataException&)
            {
                source.TrySetException(std::current_exception());
            }
            catch (const Runtime::Exception& error)
            {
                source.TrySetException(
                    std::make_exception_ptr(DataException(self._corvex.lock(), Data::DataErrorCode::Unknown,
                                                          error.Message(), std::current_exception())));
            }
        });
    auto onFailure = Detail::WhileAlive(
        weak_from_this(), source,
        [source](PlayFabPlayerDataService& self, const BackendError& error)
        {
            if (self._debugLogger != nullptr)
            {
                self._debugLogger->LogDebugWarning(error.GenerateErrorReport());
            }
            const std::shared_ptr<ICorvex> corvex = self._corvex.lock();
            if (!ErrorExtensions::HandleCommonErrors(error, corvex, source, false))
            {
                source.TrySetException(std::make_exception_ptr(MapDataError(error, corvex)));
            }
        });
    if constexpr (TOperation::INFO.IsEntityData())
    {
        _dataClient->Call<TOperation>(request, std::move(onSuccess), std::move(onFailure));
    }
    else
    {
        _client->Call<TOperation>(request, std::move(onSuccess), std::move(onFailure));
    }
    return source.Task();
}

Runtime::Task<ServiceStatus>
PlayFabPlayerDataService::CheckServiceAvailabilityAsync(Runtime::CancellationToken cancellationToken)
{
    return PlayFabUtils::GetPlayFabServiceStatusAsync(cancellationToken);
}

bool PlayFabPlayerDataService::IsApiSupported(std::string_view)
{
    return true;
}

Runtime::Task<Data::GetFilesResult> PlayFabPlayerDataService::GetFilesAsync(const Names& fileNames,
                                                                            Runtime::CancellationToken token)
{
    ThrowIfNotAuthenticated();
    PlayerDataArguments::CheckFileNames(fileNames, true);
    return Send<Backend::GetFiles>({.Entity = Entity()}, token,
                                   [](PlayFabPlayerDataService&, const Backend::GetFilesResponse& answer)
                                   {
                                       return Data::GetFilesResult(
                                           PlayerDataConversion::ToFileMetadata(answer.Metadata),
                                           VersionText(answer.ProfileVersion));
                                   });
}

Runtime::Task<Data::AbortFileUploadsResult>
PlayFabPlayerDataService::AbortFileUploadsAsync(const Names& fileNames, const Version& expectedVersion,
                                                Runtime::CancellationToken token)
{
    ThrowIfNotAuthenticated();
    PlayerDataArguments::CheckFileNames(fileNames, false);
    const std::optional<int32_t> version = PlayerDataArguments::ParseProfileVersion(expectedVersion);
    return Send<Backend::AbortFileUploads>(
        {.Entity = Entity(), .FileNames = fileNames, .ProfileVersion = version}, token,
        [](PlayFabPlayerDataService&, const Backend::AbortFileUploadsResponse& answer)
        { return Data::AbortFileUploadsResult(VersionText(answer.ProfileVersion)); });
}

Runtime::Task<Data::BeginFileUploadsResult>
PlayFabPlayerDataService::BeginFileUploadsAsync(const Names& fileNames, const Version& expectedVersion,
                                                Runtime::CancellationToken token)
{
    ThrowIfNotAuthenticated();
    PlayerDataArguments::CheckFileNames(fileNames, false);
    const std::optional<int32_t> version = PlayerDataArguments::ParseProfileVersion(expectedVersion);
    return Send<Backend::InitiateFileUploads>(
        {.Entity = Entity(), .FileNames = fileNames, .ProfileVersion = version}, token,
        [](PlayFabPlayerDataService&, const Backend::InitiateFileUploadsResponse& answer)
        {
            return Data::BeginFileUploadsResult(PlayerDataConversion::ToUploadLocations(answer.UploadDetails),
                                                VersionText(answer.ProfileVersion));
        });
}

Runtime::Task<Data::EndFileUploadsResult>
PlayFabPlayerDataService::EndFileUploadsAsync(const Names& fileNames, const Version& expectedVersion,
                                              Runtime::CancellationToken token)
{
    ThrowIfNotAuthenticated();
    PlayerDataArguments::CheckFileNames(fileNames, false);
    // The backend needs a profile version to commit; without one the latest seen stands in.
    const int32_t version =
        PlayerDataArguments::ParseProfileVersion(expectedVersion).value_or(_latestVersion);
    return Send<Backend::FinalizeFileUploads>(
        {.Entity = Entity(), .FileNames = fileNames, .ProfileVersion = version}, token,
        [](PlayFabPlayerDataService&, const Backend::FinalizeFileUploadsResponse& answer)
        {
            return Data::EndFileUploadsResult(PlayerDataConversion::ToFileMetadata(answer.Metadata),
                                              VersionText(answer.ProfileVersion));
        });
}

Runtime::Task<Data::DeleteFilesResult>
PlayFabPlayerDataService::DeleteFilesAsync(const Names& fileNames, const Version& expectedVersion,
                                           Runtime::CancellationToken token)
{
    ThrowIfNotAuthenticated();
    PlayerDataArguments::CheckFileNames(fileNames, false);
    const std::optional<int32_t> version = PlayerDataArguments::ParseProfileVersion(expectedVersion);
    return Send<Backend::DeleteFiles>(
        {.Entity = Entity(), .FileNames = fileNames, .ProfileVersion = version}, token,
        [](PlayFabPlayerDataService&, const Backend::DeleteFilesResponse& answer)
        { return Data::DeleteFilesResult(VersionText(answer.ProfileVersion)); });
}

Runtime::Task<Data::GetObjectsResult>
PlayFabPlayerDataService::GetPlayerObjectsAsync(const Names& keys, bool getAsSerialized,
                                                const Version& newerThanVersion,
                                                Runtime::CancellationToken token)
{
    ThrowIfNotAuthenticated();
    PlayerDataArguments::CheckObjectKeys(keys, UsesEntities(),
                                         "User data backend requires object keys to be specified.");
    if (!UsesEntities())
    {
        const std::optional<uint32_t> since = PlayerDataArguments::ParseDataVersion(newerThanVersion);
        return Send<Backend::GetUserData>(
            {.IfChangedFromDataVersion = since, .Keys = keys}, token,
            [getAsSerialized](PlayFabPlayerDataService&, const Backend::GetUserDataResult& answer)
            {
                return Data::GetObjectsResult(PlayerDataConversion::ToObjects(answer.Data, getAsSerialized),
                                              VersionText(answer.DataVersion));
            });
    }
    if (!newerThanVersion.value_or("").empty() && _debugLogger != nullptr)
    {
        _debugLogger->LogDebugWarning(
            "Entity backend does not support 'newerThanVersion' parameter, all objects will be retrieved.");
    }
    return Send<Backend::GetObjects>(
        {.Entity = Entity(), .EscapeObject = getAsSerialized}, token,
        [keys](PlayFabPlayerDataService& self, const Backend::GetObjectsResponse& answer)
        {
            return Data::GetObjectsResult(
                PlayerDataConversion::ToObjects(answer.Objects, keys, self._corvex.lock()),
                VersionText(answer.ProfileVersion));
        });
}

Runtime::Task<Data::UpdateObjectsResult>
PlayFabPlayerDataService::UpdatePlayerObjectsAsync(const std::vector<Data::ObjectUpdate>& updates,
                                                   const Version& expectedVersion,
                                                   Runtime::CancellationToken token)
{
    ThrowIfNotAuthenticated();
    PlayerDataArguments::CheckUpdates(updates);
    if (!UsesEntities())
    {
        return Send<Backend::UpdateUserData>(
            PlayerDataConversion::ToUserDataUpdate(updates), token,
            [updates](PlayFabPlayerDataService&, const Backend::UpdateUserDataResult& answer)
            {
                std::vector<Data::ObjectUpdateResult> results;
                for (const auto& update : updates)
                {
                    results.push_back(update.CreateSuccessResult());
                }
                return Data::UpdateObjectsResult(std::move(results), VersionText(answer.DataVersion));
            });
    }
    const std::optional<int32_t> version = PlayerDataArguments::ParseProfileVersion(expectedVersion);
    return Send<Backend::SetObjects>({.Entity = Entity(),
                                      .ExpectedProfileVersion = version,
                                      .Objects = PlayerDataConversion::ToSetObjects(updates)},
                                     token,
                                     [](PlayFabPlayerDataService&, const Backend::SetObjectsResponse& answer)
                                     {
                                         return Data::UpdateObjectsResult(
                                             PlayerDataConversion::ToUpdateResults(answer.SetResults),
                                             VersionText(answer.ProfileVersion));
                                     });
}

void PlayFabPlayerDataService::ThrowIfNotAuthenticated() const
{
    if (_dataClient == nullptr || !_dataClient->IsEntityLoggedIn())
    {
        throw Runtime::InvalidOperationException("The player is not authenticated.");
    }
}

Backend::EntityKey PlayFabPlayerDataService::Entity() const
{
    const BackendAuthenticationContext& context = *_dataClient->AuthenticationContext();
    return {.Id = context.EntityId,
            .Type = context.EntityType.empty() ? std::nullopt : std::optional(context.EntityType)};
}

} // namespace Dunmarrow::Corvex::PlayFab
