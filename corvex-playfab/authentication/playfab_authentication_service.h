#pragma once

#include "corvex-playfab/authentication/authentication_error_mapping.h"
#include "corvex-playfab/client/backend_client.h"
#include "corvex-playfab/playfab_options.h"
#include "corvex/authentication/authentication_service.h"
#include "corvex/configuration/option.h"
#include "corvex/core/corvex_object.h"
#include "corvex/environment/corvex_environment.h"
#include "corvex/hosting/device_info.h"
#include "corvex/logging/logger.h"
#include "corvex/logging/logger_factory.h"
#include "runtime/task_completion_source.h"
#include "runtime/type_info.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Dunmarrow::Corvex::PlayFab
{

/// `IAuthenticationService` on the shared `BackendClient`. Every login asks for the player's account info in
/// the same answer and replaces `LoginAccount` with it; a login answer without a session ticket, an entity
/// token or convertible account info counts as failed, takes back the credentials it brought and leaves
/// `LoginAccount` as it was. Apple, Google, Google Play Games and Steam links and every unlink read the
/// account again afterwards (GetAccountInfo); the custom id, device and Game Center links record what they
/// sent. Device-id members need an Android or iPhone platform and the engine's device facts
/// (`CorvexDevice`). Guards throw at the call, before any request: `NotSupportedException` for device ids on
/// other platforms, `InvalidOperationException` for links and unlinks while the client holds no login.
/// Backend errors map by call kind (`MapAuthenticationError`) after a debug warning with the error report.
class PlayFabAuthenticationService final : public Runtime::Object,
                                           public Authentication::IAuthenticationService,
                                           public std::enable_shared_from_this<PlayFabAuthenticationService>
{
public:
    using RuntimeType = Runtime::TypeDescription<
        PlayFabAuthenticationService, Runtime::Bases<Authentication::IAuthenticationService, ICorvexService>,
        Runtime::Constructor<ICorvex, ICorvexEnvironment, BackendClient, Logging::ILoggerFactory,
                             Configuration::IOption<PlayFabGeneralSettings>>>;

    /// `corvex` is held weakly (it owns this service); `loggerFactory` and `generalSettings` may be absent
    /// (then nothing is logged, and the static context is left alone); an absent environment or client throws
    /// `ArgumentNullException`.
    PlayFabAuthenticationService(
        const std::shared_ptr<ICorvex>& corvex, std::shared_ptr<ICorvexEnvironment> environment,
        std::shared_ptr<BackendClient> client, const std::shared_ptr<Logging::ILoggerFactory>& loggerFactory,
        const std::shared_ptr<Configuration::IOption<PlayFabGeneralSettings>>& generalSettings);

    /// The availability probe that every backend service answers with.
    Runtime::Task<ServiceStatus>
    CheckServiceAvailabilityAsync(Runtime::CancellationToken cancellationToken = {}) override;
    /// False for the three device-id members unless the platform is Android or iPhone; true for anything
    /// else.
    bool IsApiSupported(std::string_view apiName) override;

    std::shared_ptr<const Authentication::PlayerAccountInfo> LoginAccount() const override
    {
        return _loginAccount;
    }

    Runtime::Task<Authentication::LoginResult>
    LoginWithAppleIdAsync(const std::string& identityToken, bool createNewUser,
                          Runtime::CancellationToken cancellationToken = {}) override;
    Runtime::Task<Authentication::LoginResult>
    LoginWithCustomIdAsync(const std::string& customId, bool createNewUser,
                           Runtime::CancellationToken cancellationToken = {}) override;
    Runtime::Task<Authentication::LoginResult>
    LoginWithDeviceIdAsync(bool createNewUser, Runtime::CancellationToken cancellationToken = {}) override;
    Runtime::Task<Authentication::LoginResult>
    LoginWithGameCenterAsync(const std::string& playerId, const std::string& signature,
                             const std::string& publicKeyUrl, const std::string& salt, uint64_t timestamp,
                             bool createNewUser, Runtime::CancellationToken cancellationToken = {}) override;
    Runtime::Task<Authentication::LoginResult>
    LoginWithGoogleAccountAsync(const std::string& serverAuthCode, bool createNewUser,
                                Runtime::CancellationToken cancellationToken = {}) override;
    Runtime::Task<Authentication::LoginResult>
    LoginWithGooglePlayGameServicesAsync(const std::string& serverAuthCode, bool createNewUser,
                                         Runtime::CancellationToken cancellationToken = {}) override;
    /// `identity` is not sent.
    Runtime::Task<Authentication::LoginResult>
    LoginWithSteamAsync(const std::string& ticket, const std::string& identity, bool ticketIsServiceSpecific,
                        bool createNewUser, Runtime::CancellationToken cancellationToken = {}) override;

    Runtime::Task<> LinkAppleIdAsync(const std::string& identityToken, bool forceLink,
                                     Runtime::CancellationToken cancellationToken = {}) override;
    Runtime::Task<> LinkCustomIdAsync(const std::string& customId, bool forceLink,
                                      Runtime::CancellationToken cancellationToken = {}) override;
    Runtime::Task<> LinkDeviceIdAsync(bool forceLink,
                                      Runtime::CancellationToken cancellationToken = {}) override;
    Runtime::Task<> LinkGameCenterAsync(const std::string& playerId, const std::string& signature,
                                        const std::string& publicKeyUrl, const std::string& salt,
                                        uint64_t timestamp, bool forceLink,
                                        Runtime::CancellationToken cancellationToken = {}) override;
    Runtime::Task<> LinkGoogleAccountAsync(const std::string& serverAuthCode, bool forceLink,
                                           Runtime::CancellationToken cancellationToken = {}) override;
    Runtime::Task<>
    LinkGooglePlayGameServicesAsync(const std::string& serverAuthCode, bool forceLink,
                                    Runtime::CancellationToken cancellationToken = {}) override;
    /// `identity` is not sent.
    Runtime::Task<> LinkSteamAsync(const std::string& ticket, const std::string& identity,
                                   bool ticketIsServiceSpecific, bool forceLink,
                                   Runtime::CancellationToken cancellationToken = {}) override;

    Runtime::Task<> UnlinkAppleIdAsync(Runtime::CancellationToken cancellationToken = {}) override;
    Runtime::Task<> UnlinkCustomIdAsync(const std::string& customId,
                                        Runtime::CancellationToken cancellationToken = {}) override;
    Runtime::Task<> UnlinkDeviceIdAsync(const std::string& deviceId,
                                        Runtime::CancellationToken cancellationToken = {}) override;
    Runtime::Task<> UnlinkGameCenterAsync(Runtime::CancellationToken cancellationToken = {}) override;
    Runtime::Task<> UnlinkGoogleAccountAsync(Runtime::CancellationToken cancellationToken = {}) override;
    Runtime::Task<>
    UnlinkGooglePlayGameServicesAsync(Runtime::CancellationToken cancellationToken = {}) override;
    Runtime::Task<> UnlinkSteamAsync(Runtime::CancellationToken cancellationToken = {}) override;

    /// Clears `LoginAccount` and the client's credentials (and the static context's, when the option says
    /// so); completes at once without looking at the token.
    Runtime::Task<> RemoveAllCredentialsAsync(Runtime::CancellationToken cancellationToken = {}) override;

private:
    /// What a successful link or unlink does next with its task.
    using SuccessStep =
        std::function<void(PlayFabAuthenticationService&, const Runtime::TaskCompletionSource<>&)>;
    /// The line logged about a link once the account has been read again.
    using LinkedLine = std::function<std::string(const Authentication::PlayerAccountInfo&)>;

    template <typename TOperation>
    Runtime::Task<Authentication::LoginResult> Login(typename TOperation::Request request, bool createNewUser,
                                                     Runtime::CancellationToken token);
    template <typename TOperation>
    Runtime::Task<> Send(const typename TOperation::Request& request, AuthenticationCall call,
                         Runtime::CancellationToken token, SuccessStep onSuccess);
    template <typename TOperation>
    Runtime::Task<> Link(typename TOperation::Request request, bool forceLink,
                         Runtime::CancellationToken token, SuccessStep onLinked);
    template <typename TOperation>
    Runtime::Task<> Unlink(const typename TOperation::Request& request, std::string identityName,
                           Runtime::CancellationToken token);

    void CompleteLogin(const Backend::LoginResult& answer, const BackendAuthenticationContext& before,
                       const Runtime::TaskCompletionSource<Authentication::LoginResult>& source);
    /// Reads the account again for `source`, then logs `linkedLine` (when given) and completes.
    void Refresh(const Runtime::TaskCompletionSource<>& source, LinkedLine linkedLine);
    static SuccessStep RefreshThenLog(LinkedLine linkedLine);
    /// Records a link without reading the account again: `LoginAccount` with `record` added, then `line`.
    template <typename TRecord>
    static SuccessStep Record(Authentication::PlayerAccountInfo (Authentication::PlayerAccountInfo::*with)(
                                  std::optional<TRecord>) const,
                              TRecord record, std::function<std::string(const std::string& accountId)> line);

    void ThrowIfDeviceIdsUnsupported();
    void ThrowIfNotLoggedIn() const;
    /// The engine's device facts; throws `InvalidOperationException` when none are installed.
    static std::shared_ptr<IDeviceInfo> RequireDevice();
    bool IsAndroid() const;
    /// The id of `LoginAccount`, empty when there is none.
    std::string AccountId() const;
    void LogInformation(const std::string& message) const;
    /// The exception a failed call ends with, after a debug warning with the error report.
    std::exception_ptr Failure(const BackendError& error, AuthenticationCall call) const;

    std::weak_ptr<ICorvex> _corvex;
    std::shared_ptr<ICorvexEnvironment> _environment;
    std::shared_ptr<BackendClient> _client;
    std::shared_ptr<Logging::ILogger> _logger;
    std::shared_ptr<Logging::IDebugLogger> _debugLogger;
    bool _overrideStaticContext;
    std::shared_ptr<const Authentication::PlayerAccountInfo> _loginAccount;
};

} // namespace Dunmarrow::Corvex::PlayFab
