#include "corvex-playfab/authentication/playfab_authentication_service.h"

#include "corvex-playfab/authentication/authentication_callbacks.h"
#include "corvex-playfab/authentication/playfab_account_conversion.h"
#include "corvex-playfab/client/backend_static_client.h"
#include "corvex-playfab/playfab_utils.h"
#include "corvex-playfab/service_callbacks.h"
#include "corvex-playfab/task_utils.h"
#include "runtime/errors.h"

#include <exception>
#include <utility>

namespace Dunmarrow::Corvex::PlayFab
{
namespace
{

using Authentication::PlayerAccountInfo;

constexpr std::string_view DEVICE_ID_APIS[] = {"LoginWithDeviceIdAsync", "LinkDeviceIdAsync",
                                               "UnlinkDeviceIdAsync"};

/// What every login asks the backend to put into its answer: the account info and nothing else.
const Backend::GetPlayerCombinedInfoRequestParams& LoginInfoRequest()
{
    static const Backend::GetPlayerCombinedInfoRequestParams s_request{.GetUserAccountInfo = true};
    return s_request;
}

/// The account a login answer reached; throws `Runtime::FormatException` for an answer that cannot log
/// anybody in.
PlayerAccountInfo AccountOfLogin(const Backend::LoginResult& answer)
{
    if (answer.SessionTicket.value_or("").empty())
    {
        throw Runtime::FormatException("The backend's login answer holds no session ticket.");
    }
    if (!answer.EntityToken || answer.EntityToken->EntityToken.value_or("").empty() ||
        !answer.EntityToken->Entity)
    {
        throw Runtime::FormatException("The backend's login answer holds no entity token.");
    }
    if (!answer.InfoResultPayload || !answer.InfoResultPayload->AccountInfo)
    {
        throw Runtime::FormatException("The backend's login answer holds no account info.");
    }
    return PlayFabAccountConversion::ToPlayerAccountInfo(*answer.InfoResultPayload->AccountInfo);
}

} // namespace

PlayFabAuthenticationService::PlayFabAuthenticationService(
    const std::shared_ptr<ICorvex>& corvex, std::shared_ptr<ICorvexEnvironment> environment,
    std::shared_ptr<BackendClient> client, const std::shared_ptr<Logging::ILoggerFactory>& loggerFactory,
    const std::shared_ptr<Configuration::IOption<PlayFabGeneralSettings>>& generalSettings)
    : _corvex(corvex), _environment(std::move(environment)), _client(std::move(client)),
      _logger(loggerFactory != nullptr ? loggerFactory->CreateLogger<PlayFabAuthenticationService>()
                                       : nullptr),
      _debugLogger(std::dynamic_pointer_cast<Logging::IDebugLogger>(_logger)),
      _overrideStaticContext(generalSettings != nullptr &&
                             generalSettings->Value().OverrideStaticAuthenticationContext)
{
    if (_environment == nullptr)
    {
        throw Runtime::ArgumentNullException("environment");
    }
    if (_client == nullptr)
    {
        throw Runtime::ArgumentNullException("client");
    }
}

Runtime::Task<ServiceStatus>
PlayFabAuthenticationService::CheckServiceAvailabilityAsync(Runtime::CancellationToken cancellationToken)
{
    return PlayFabUtils::GetPlayFabServiceStatusAsync(cancellationToken);
}

bool PlayFabAuthenticationService::IsApiSupported(std::string_view apiName)
{
    for (const std::string_view deviceApi : DEVICE_ID_APIS)
    {
        if (apiName == deviceApi)
        {
            const RuntimePlatform platform = _environment->Platform();
            return platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhone;
        }
    }
    return true;
}

Runtime::Task<Authentication::LoginResult>
PlayFabAuthenticationService::LoginWithAppleIdAsync(const std::string& identityToken, bool createNewUser,
                                                    Runtime::CancellationToken cancellationToken)
{
    return Login<Backend::LoginWithApple>({.IdentityToken = identityToken}, createNewUser, cancellationToken);
}

Runtime::Task<Authentication::LoginResult>
PlayFabAuthenticationService::LoginWithCustomIdAsync(const std::string& customId, bool createNewUser,
                                                     Runtime::CancellationToken cancellationToken)
{
    return Login<Backend::LoginWithCustomID>({.CustomId = customId}, createNewUser, cancellationToken);
}

Runtime::Task<Authentication::LoginResult>
PlayFabAuthenticationService::LoginWithDeviceIdAsync(bool createNewUser,
                                                     Runtime::CancellationToken cancellationToken)
{
    ThrowIfDeviceIdsUnsupported();
    const std::shared_ptr<IDeviceInfo> device = RequireDevice();
    if (IsAndroid())
    {
        return Login<Backend::LoginWithAndroidDeviceID>({.AndroidDevice = device->DeviceModel(),
                                                         .AndroidDeviceId = device->DeviceUniqueIdentifier(),
                                                         .OS = device->OperatingSystem()},
                                                        createNewUser, cancellationToken);
    }
    return Login<Backend::LoginWithIOSDeviceID>({.DeviceId = device->DeviceUniqueIdentifier(),
                                                 .DeviceModel = device->DeviceModel(),
                                                 .OS = device->OperatingSystem()},
                                                createNewUser, cancellationToken);
}

Runtime::Task<Authentication::LoginResult> PlayFabAuthenticationService::LoginWithGameCenterAsync(
    const std::string& playerId, const std::string& signature, const std::string& publicKeyUrl,
    const std::string& salt, uint64_t timestamp, bool createNewUser,
    Runtime::CancellationToken cancellationToken)
{
    return Login<Backend::LoginWithGameCenter>({.PlayerId = playerId,
                                                .PublicKeyUrl = publicKeyUrl,
                                                .Salt = salt,
                                                .Signature = signature,
                                                .Timestamp = std::to_string(timestamp)},
                                               createNewUser, cancellationToken);
}

Runtime::Task<Authentication::LoginResult> PlayFabAuthenticationService::LoginWithGoogleAccountAsync(
    const std::string& serverAuthCode, bool createNewUser, Runtime::CancellationToken cancellationToken)
{
    return Login<Backend::LoginWithGoogleAccount>({.ServerAuthCode = serverAuthCode}, createNewUser,
                                                  cancellationToken);
}

Runtime::Task<Authentication::LoginResult> PlayFabAuthenticationService::LoginWithGooglePlayGameServicesAsync(
    const std::string& serverAuthCode, bool createNewUser, Runtime::CancellationToken cancellationToken)
{
    return Login<Backend::LoginWithGooglePlayGamesServices>({.ServerAuthCode = serverAuthCode}, createNewUser,
                                                            cancellationToken);
}

Runtime::Task<Authentication::LoginResult>
PlayFabAuthenticationService::LoginWithSteamAsync(const std::string& ticket, const std::string&,
                                                  bool ticketIsServiceSpecific, bool createNewUser,
                                                  Runtime::CancellationToken cancellationToken)
{
    return Login<Backend::LoginWithSteam>(
        {.SteamTicket = ticket, .TicketIsServiceSpecific = ticketIsServiceSpecific}, createNewUser,
        cancellationToken);
}

Runtime::Task<> PlayFabAuthenticationService::RemoveAllCredentialsAsync(Runtime::CancellationToken)
{
    _loginAccount = nullptr;
    _client->ForgetAllCredentials();
    if (_overrideStaticContext)
    {
        BackendStaticClient::ForgetAllCredentials();
    }
    LogInformation("All credentials have been removed.");
    return Runtime::Task<>::CompletedTask();
}

template <typename TOperation>
Runtime::Task<Authentication::LoginResult>
PlayFabAuthenticationService::Login(typename TOperation::Request request, bool createNewUser,
                                    Runtime::CancellationToken token)
{
    request.CreateAccount = createNewUser;
    request.InfoRequestParameters = LoginInfoRequest();
    const auto source = TaskUtils::CreateTaskCompletionSource<Authentication::LoginResult>(token);
    // The client stores a login's credentials before anybody sees the answer; an answer that turns out to be
    // unusable puts these back.
    auto before = std::make_shared<const BackendAuthenticationContext>(*_client->AuthenticationContext());
    _client->Call<TOperation>(
        request,
        Detail::WhileAlive(
            weak_from_this(), source,
            [source, before](PlayFabAuthenticationService& self, const Backend::LoginResult& answer)
            { self.CompleteLogin(answer, *before, source); }),
        Detail::WhileAlive(weak_from_this(), source,
                           [source](PlayFabAuthenticationService& self, const BackendError& error)
                           { source.TrySetException(self.Failure(error, AuthenticationCall::Login)); }));
    return source.Task();
}

void PlayFabAuthenticationService::CompleteLogin(
    const Backend::LoginResult& answer, const BackendAuthenticationContext& before,
    const Runtime::TaskCompletionSource<Authentication::LoginResult>& source)
{
    std::shared_ptr<const PlayerAccountInfo> account;
    try
    {
        account = std::make_shared<const PlayerAccountInfo>(AccountOfLogin(answer));
    }
    catch (const Runtime::Exception& error)
    {
        // Only while the client still holds what this answer stored: a later login may have replaced it.
        BackendAuthenticationContext& context = *_client->AuthenticationContext();
        if (context.ClientSessionTicket == answer.SessionTicket.value_or(""))
        {
            context.CopyFrom(before);
        }
        source.TrySetException(
            Detail::UnknownFailure(_corvex.lock(), error.Message(), std::current_exception()));
        return;
    }
    try
    {
        _loginAccount = account;
        const std::optional<Runtime::DateTimeOffset> lastLogin =
            PlayFabUtils::ToDateTimeOffset(answer.LastLoginTime);
        if (_logger != nullptr)
        {
            _logger->LogFormat(
                Logging::LogType::Log,
                "Logged in with PlayFab account: '{0}'; Is new user: {1}; Last login time: {2}", AccountId(),
                std::string(answer.NewlyCreated ? "True" : "False"),
                lastLogin ? lastLogin->ToIso8601() : std::string());
        }
        if (_overrideStaticContext)
        {
            BackendStaticClient::AuthenticationContext()->CopyFrom(*_client->AuthenticationContext());
        }
        source.TrySetResult(Authentication::LoginResult(account, answer.NewlyCreated, lastLogin));
    }
    catch (...)
    {
        source.TrySetException(std::current_exception());
    }
}

void PlayFabAuthenticationService::ThrowIfDeviceIdsUnsupported()
{
    if (!IsApiSupported(DEVICE_ID_APIS[0]))
    {
        throw Runtime::NotSupportedException(
            "The current platform does not support device id authentication.");
    }
}

void PlayFabAuthenticationService::ThrowIfNotLoggedIn() const
{
    if (!_client->IsClientLoggedIn())
    {
        throw Runtime::InvalidOperationException("PlayFab client is not logged in.");
    }
}

std::shared_ptr<IDeviceInfo> PlayFabAuthenticationService::RequireDevice()
{
    std::shared_ptr<IDeviceInfo> device = CorvexDevice::Info();
    if (device == nullptr)
    {
        throw Runtime::InvalidOperationException("No device information is available to the framework.");
    }
    return device;
}

bool PlayFabAuthenticationService::IsAndroid() const
{
    return _environment->Platform() == RuntimePlatform::Android;
}

std::string PlayFabAuthenticationService::AccountId() const
{
    return _loginAccount != nullptr && _loginAccount->Identity()
               ? Detail::TextOf(_loginAccount->Identity()->Id())
               : std::string();
}

void PlayFabAuthenticationService::LogInformation(const std::string& message) const
{
    if (_logger != nullptr)
    {
        _logger->Log(message);
    }
}

std::exception_ptr PlayFabAuthenticationService::Failure(const BackendError& error,
                                                         AuthenticationCall call) const
{
    if (_debugLogger != nullptr)
    {
        _debugLogger->LogDebugWarning(error.GenerateErrorReport());
    }
    return std::make_exception_ptr(MapAuthenticationError(error, call, _corvex.lock()));
}

} // namespace Dunmarrow::Corvex::PlayFab
