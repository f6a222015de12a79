#include "corvex-playfab/authentication/authentication_callbacks.h"
#include "corvex-playfab/authentication/playfab_account_conversion.h"
#include "corvex-playfab/authentication/playfab_authentication_service.h"
#include "corvex-playfab/service_callbacks.h"
#include "corvex-playfab/task_utils.h"
#include "runtime/errors.h"

#include <utility>

// The links and unlinks of `PlayFabAuthenticationService`, and the account refresh that follows them.
namespace Dunmarrow::Corvex::PlayFab
{

using Authentication::PlayerAccountInfo;

Runtime::Task<> PlayFabAuthenticationService::LinkAppleIdAsync(const std::string& identityToken,
                                                               bool forceLink,
                                                               Runtime::CancellationToken cancellationToken)
{
    ThrowIfNotLoggedIn();
    return Link<Backend::LinkApple>(
        {.IdentityToken = identityToken}, forceLink, cancellationToken,
        RefreshThenLog(
            [](const PlayerAccountInfo& account)
            {
                return "Apple ID linked to PlayFab account: '" + Detail::TextOf(account.Identity()->Id()) +
                       "'; Apple subject ID: '" +
                       Detail::TextOf(account.AppleIdInfo(), &Authentication::PlayerAppleIdInfo::SubjectId) +
                       "'.";
            }));
}

Runtime::Task<> PlayFabAuthenticationService::LinkCustomIdAsync(const std::string& customId, bool forceLink,
                                                                Runtime::CancellationToken cancellationToken)
{
    ThrowIfNotLoggedIn();
    return Link<Backend::LinkCustomID>({.CustomId = customId}, forceLink, cancellationToken,
                                       Record(&PlayerAccountInfo::WithCustomIdInfo,
                                              Authentication::PlayerCustomIdInfo(customId),
                                              [customId](const std::string& accountId) {
                                                  return "Custom ID linked to PlayFab account: '" +
                                                         accountId + "'; Custom ID: '" + customId + "'.";
                                              }));
}

Runtime::Task<> PlayFabAuthenticationService::LinkDeviceIdAsync(bool forceLink,
                                                                Runtime::CancellationToken cancellationToken)
{
    ThrowIfDeviceIdsUnsupported();
    ThrowIfNotLoggedIn();
    const std::shared_ptr<IDeviceInfo> device = RequireDevice();
    const std::string deviceId = device->DeviceUniqueIdentifier();
    if (IsAndroid())
    {
        return Link<Backend::LinkAndroidDeviceID>(
            {.AndroidDevice = device->DeviceModel(),
             .AndroidDeviceId = deviceId,
             .OS = device->OperatingSystem()},
            forceLink, cancellationToken,
            Record(&PlayerAccountInfo::WithAndroidDeviceInfo,
                   Authentication::PlayerAndroidDeviceInfo(deviceId),
                   [deviceId](const std::string& accountId)
                   {
                       return "Android device linked to PlayFab account: '" + accountId +
                              "'; Android device ID: '" + deviceId + "'.";
                   }));
    }
    return Link<Backend::LinkIOSDeviceID>(
        {.DeviceId = deviceId, .DeviceModel = device->DeviceModel(), .OS = device->OperatingSystem()},
        forceLink, cancellationToken,
        Record(&PlayerAccountInfo::WithIOSDeviceInfo, Authentication::PlayerIOSDeviceInfo(deviceId),
               [deviceId](const std::string& accountId) {
                   return "iOS device linked to PlayFab account: '" + accountId + "'; iOS device ID: '" +
                          deviceId + "'.";
               }));
}

Runtime::Task<> PlayFabAuthenticationService::LinkGameCenterAsync(
    const std::string& playerId, const std::string& signature, const std::string& publicKeyUrl,
    const std::string& salt, uint64_t timestamp, bool forceLink, Runtime::CancellationToken cancellationToken)
{
    ThrowIfNotLoggedIn();
    return Link<Backend::LinkGameCenterAccount>(
        {.GameCenterId = playerId,
         .PublicKeyUrl = publicKeyUrl,
         .Salt = salt,
         .Signature = signature,
         .Timestamp = std::to_string(timestamp)},
        forceLink, cancellationToken,
        Record(&PlayerAccountInfo::WithGameCenterInfo, Authentication::PlayerGameCenterInfo(playerId),
               [playerId](const std::string& accountId)
               {
                   return "Game Center account '" + playerId + "' has been linked to PlayFab account: '" +
                          accountId + "'.";
               }));
}

Runtime::Task<>
PlayFabAuthenticationService::LinkGoogleAccountAsync(const std::string& serverAuthCode, bool forceLink,
                                                     Runtime::CancellationToken cancellationToken)
{
    ThrowIfNotLoggedIn();
    return Link<Backend::LinkGoogleAccount>(
        {.ServerAuthCode = serverAuthCode}, forceLink, cancellationToken,
        RefreshThenLog(
            [](const PlayerAccountInfo& account)
            {
                return "Google account linked to PlayFab account: '" +
                       Detail::TextOf(account.Identity()->Id()) + "'; Google account: '" +
                       Detail::TextOf(account.GoogleAccountInfo(),
                                      &Authentication::PlayerGoogleAccountInfo::Name) +
                       "'.";
            }));
}

Runtime::Task<> PlayFabAuthenticationService::LinkGooglePlayGameServicesAsync(
    const std::string& serverAuthCode, bool forceLink, Runtime::CancellationToken cancellationToken)
{
    ThrowIfNotLoggedIn();
    return Link<Backend::LinkGooglePlayGamesServicesAccount>(
        {.ServerAuthCode = serverAuthCode}, forceLink, cancellationToken,
        RefreshThenLog(
            [](const PlayerAccountInfo& account)
            {
                return "Google Play Games account '" +
                       Detail::TextOf(account.GooglePlayGamesInfo(),
                                      &Authentication::PlayerGooglePlayGamesInfo::DisplayName) +
                       "' has been linked to PlayFab account: '" + Detail::TextOf(account.Identity()->Id()) +
                       "'.";
            }));
}

Runtime::Task<> PlayFabAuthenticationService::LinkSteamAsync(const std::string& ticket, const std::string&,
                                                             bool ticketIsServiceSpecific, bool forceLink,
                                                             Runtime::CancellationToken cancellationToken)
{
    ThrowIfNotLoggedIn();
    return Link<Backend::LinkSteamAccount>(
        {.SteamTicket = ticket, .TicketIsServiceSpecific = ticketIsServiceSpecific}, forceLink,
        cancellationToken,
        RefreshThenLog(
            [](const PlayerAccountInfo& account)
            {
                return "Steam account '" +
                       Detail::TextOf(account.SteamInfo(), &Authentication::PlayerSteamInfo::DisplayName) +
                       "' has been linked to PlayFab account: '" + Detail::TextOf(account.Identity()->Id()) +
                       "'.";
            }));
}

Runtime::Task<> PlayFabAuthenticationService::UnlinkAppleIdAsync(Runtime::CancellationToken cancellationToken)
{
    ThrowIfNotLoggedIn();
    return Unlink<Backend::UnlinkApple>({}, "Apple ID", cancellationToken);
}

Runtime::Task<>
PlayFabAuthenticationService::UnlinkCustomIdAsync(const std::string& customId,
                                                  Runtime::CancellationToken cancellationToken)
{
    ThrowIfNotLoggedIn();
    return Unlink<Backend::UnlinkCustomID>({.CustomId = customId}, "Custom ID", cancellationToken);
}

Runtime::Task<>
PlayFabAuthenticationService::UnlinkDeviceIdAsync(const std::string& deviceId,
                                                  Runtime::CancellationToken cancellationToken)
{
    ThrowIfDeviceIdsUnsupported();
    ThrowIfNotLoggedIn();
    const std::string unlinked = deviceId.empty() ? RequireDevice()->DeviceUniqueIdentifier() : deviceId;
    if (IsAndroid())
    {
        return Unlink<Backend::UnlinkAndroidDeviceID>({.AndroidDeviceId = unlinked}, "Android device",
                                                      cancellationToken);
    }
    return Unlink<Backend::UnlinkIOSDeviceID>({.DeviceId = unlinked}, "iOS device", cancellationToken);
}

Runtime::Task<>
PlayFabAuthenticationService::UnlinkGameCenterAsync(Runtime::CancellationToken cancellationToken)
{
    ThrowIfNotLoggedIn();
    return Unlink<Backend::UnlinkGameCenterAccount>({}, "Game Center account", cancellationToken);
}

Runtime::Task<>
PlayFabAuthenticationService::UnlinkGoogleAccountAsync(Runtime::CancellationToken cancellationToken)
{
    ThrowIfNotLoggedIn();
    return Unlink<Backend::UnlinkGoogleAccount>({}, "Google account", cancellationToken);
}

Runtime::Task<>
PlayFabAuthenticationService::UnlinkGooglePlayGameServicesAsync(Runtime::CancellationToken cancellationToken)
{
    ThrowIfNotLoggedIn();
    return Unlink<Backend::UnlinkGooglePlayGamesServicesAccount>({}, "Google Play Games account",
                                                                 cancellationToken);
}

Runtime::Task<> PlayFabAuthenticationService::UnlinkSteamAsync(Runtime::CancellationToken cancellationToken)
{
    ThrowIfNotLoggedIn();
    return Unlink<Backend::UnlinkSteamAccount>({}, "Steam account", cancellationToken);
}

template <typename TOperation>
Runtime::Task<> PlayFabAuthenticationService::Send(const typename TOperation::Request& request,
                                                   AuthenticationCall call, Runtime::CancellationToken token,
                                                   SuccessStep onSuccess)
{
    const auto source = TaskUtils::CreateTaskCompletionSource<void>(token);
    _client->Call<TOperation>(
        request,
        Detail::WhileAlive(weak_from_this(), source,
                           [source, onSuccess = std::move(onSuccess)](PlayFabAuthenticationService& self,
                                                                      const typename TOperation::Result&)
                           { onSuccess(self, source); }),
        Detail::WhileAlive(weak_from_this(), source,
                           [source, call](PlayFabAuthenticationService& self, const BackendError& error)
                           { source.TrySetException(self.Failure(error, call)); }));
    return source.Task();
}

template <typename TOperation>
Runtime::Task<> PlayFabAuthenticationService::Link(typename TOperation::Request request, bool forceLink,
                                                   Runtime::CancellationToken token, SuccessStep onLinked)
{
    request.ForceLink = forceLink;
    return Send<TOperation>(request, AuthenticationCall::Link, token, std::move(onLinked));
}

template <typename TOperation>
Runtime::Task<> PlayFabAuthenticationService::Unlink(const typename TOperation::Request& request,
                                                     std::string identityName,
                                                     Runtime::CancellationToken token)
{
    return Send<TOperation>(
        request, AuthenticationCall::Unlink, token,
        [identityName = std::move(identityName)](PlayFabAuthenticationService& self,
                                                 const Runtime::TaskCompletionSource<>& source)
        {
            self.LogInformation(identityName + " has been unlinked from PlayFab account: '" +
                                self.AccountId() + "'.");
            self.Refresh(source, nullptr);
        });
}

void PlayFabAuthenticationService::Refresh(const Runtime::TaskCompletionSource<>& source,
                                           LinkedLine linkedLine)
{
    _client->Call<Backend::GetAccountInfo>(
        {},
        Detail::WhileAlive(
            weak_from_this(), source,
            [source, linkedLine = std::move(linkedLine)](PlayFabAuthenticationService& self,
                                                         const Backend::GetAccountInfoResult& answer)
            {
                try
                {
                    if (!answer.AccountInfo)
                    {
                        throw Runtime::FormatException("The backend's answer holds no account info.");
                    }
                    self._loginAccount = std::make_shared<const PlayerAccountInfo>(
                        PlayFabAccountConversion::ToPlayerAccountInfo(*answer.AccountInfo));
                }
                catch (const Runtime::Exception& error)
                {
                    source.TrySetException(Detail::UnknownFailure(self._corvex.lock(), error.Message(),
                                                                  std::current_exception()));
                    return;
                }
                if (linkedLine)
                {
                    self.LogInformation(linkedLine(*self._loginAccount));
                }
                source.TrySetResult();
            }),
        Detail::WhileAlive(
            weak_from_this(), source,
            [source](PlayFabAuthenticationService& self, const BackendError& error)
            { source.TrySetException(Detail::UnknownFailure(self._corvex.lock(), error.ErrorMessage)); }));
}

PlayFabAuthenticationService::SuccessStep PlayFabAuthenticationService::RefreshThenLog(LinkedLine linkedLine)
{
    return [linkedLine = std::move(linkedLine)](PlayFabAuthenticationService& self,
                                                const Runtime::TaskCompletionSource<>& source)
    { self.Refresh(source, linkedLine); };
}

template <typename TRecord>
PlayFabAuthenticationService::SuccessStep PlayFabAuthenticationService::Record(
    PlayerAccountInfo (PlayerAccountInfo::*with)(std::optional<TRecord>) const, TRecord record,
    std::function<std::string(const std::string& accountId)> line)
{
    return [with, record = std::move(record), line = std::move(line)](
               PlayFabAuthenticationService& self, const Runtime::TaskCompletionSource<>& source)
    {
        if (self._loginAccount != nullptr)
        {
            self._loginAccount =
                std::make_shared<const PlayerAccountInfo>(((*self._loginAccount).*with)(record));
        }
        self.LogInformation(line(self.AccountId()));
        source.TrySetResult();
    };
}

} // namespace Dunmarrow::Corvex::PlayFab
