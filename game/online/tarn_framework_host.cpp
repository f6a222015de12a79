#include "game/online/tarn_framework_host.h"

#include "corvex-playfab/client/backend_static_client.h"
#include "corvex-playfab/playfab_builder_extensions.h"
#include "corvex/advertising/advertising_service.h"
#include "corvex/analytics/analytics_service.h"
#include "corvex/authentication/authentication_service.h"
#include "corvex/core/corvex_extensions.h"
#include "corvex/core/corvex_services.h"
#include "corvex/data/player_data_service.h"
#include "corvex/environment/corvex_environment.h"
#include "corvex/hosting/corvex_engine.h"
#include "corvex/live_data/live_data_service.h"
#include "corvex/logging/logger.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "runtime/errors.h"
#include "runtime/fire_and_forget.h"

#include <nlohmann/json.hpp>

#include <type_traits>
#include <utility>
#include <vector>

namespace ProjectTarn::Corvex
{
namespace
{

namespace Framework = Dunmarrow::Corvex;
using Framework::RuntimePlatform;
using Framework::Advertising::AdPlacementInfo;
using Framework::Advertising::IAdvertisingService;
using Framework::Authentication::LoginResult;

/// Every service kind but purchasing, which the game does not sell through.
constexpr Framework::CorvexServices GAME_SERVICES =
    Framework::CorvexServices::Time | Framework::CorvexServices::Authentication |
    Framework::CorvexServices::PlayerData | Framework::CorvexServices::LiveData |
    Framework::CorvexServices::Advertising | Framework::CorvexServices::Analytics;
static_assert(static_cast<int32_t>(GAME_SERVICES) == 12033);

// The game's activity values are the framework's, value for value.
static_assert(static_cast<int32_t>(Framework::Advertising::AdActivity::Started) ==
                  static_cast<int32_t>(AdActivity::Started) &&
              static_cast<int32_t>(Framework::Advertising::AdActivity::Displayed) ==
                  static_cast<int32_t>(AdActivity::Displayed) &&
              static_cast<int32_t>(Framework::Advertising::AdActivity::Skipped) ==
                  static_cast<int32_t>(AdActivity::Skipped) &&
              static_cast<int32_t>(Framework::Advertising::AdActivity::Completed) ==
                  static_cast<int32_t>(AdActivity::Completed));

constexpr const char* BUILD_VERSION_TAG = "BuildVersion";
constexpr const char* ENVIRONMENT_TAG = "Environment";
constexpr const char* PLATFORM_TAG = "Platform";
constexpr const char* PRODUCTION_DEBUG_ENVIRONMENT = "ProductionDebug";

bool IsPhone(RuntimePlatform platform)
{
    return platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhone;
}

bool IsEditor(RuntimePlatform platform)
{
    return platform == RuntimePlatform::WindowsEditor || platform == RuntimePlatform::MacEditor ||
           platform == RuntimePlatform::LinuxEditor;
}

/// "Editor" in the editor of any desktop system, "IOS" and "Android" on phones, else the engine's name.
std::string PlatformTag()
{
    const RuntimePlatform platform = Framework::CorvexEngine::Host().Platform();
    if (IsEditor(platform))
    {
        return "Editor";
    }
    if (platform == RuntimePlatform::IPhone)
    {
        return "IOS";
    }
    if (platform == RuntimePlatform::Android)
    {
        return "Android";
    }
    return Engine::Application::Platform();
}

nlohmann::json ToJson(const CustomEventValue& value)
{
    return std::visit([](const auto& plain) { return nlohmann::json(plain); }, value);
}

void LogThrough(const std::shared_ptr<Framework::Logging::ILogger>& logger, const std::string& message)
{
    if (logger != nullptr)
    {
        logger->Log(message);
    }
}

void WarnThrough(const std::shared_ptr<Framework::Logging::ILogger>& logger, const std::string& message)
{
    if (logger != nullptr)
    {
        logger->LogWarning(message);
    }
}

/// Sends one ad report; its outcome is of no interest to the game (the service logs backend failures).
Runtime::Task<> ReportQuietlyAsync(std::shared_ptr<IAdvertisingService> advertising,
                                   std::shared_ptr<const AdPlacementInfo> placement,
                                   Framework::Advertising::AdActivity activity)
{
    try
    {
        co_await advertising->ReportAdActivityAsync(placement, activity,
                                                    TarnCorvexHost::FrameworkHost::QuitToken());
    }
    catch (...)
    {
    }
}

} // namespace

TarnCorvexHost::FrameworkHost::FrameworkHost() : _alive(std::make_shared<bool>(true))
{
    if (!s_quitSubscribed)
    {
        Engine::Application::Quitting().Add(&FrameworkHost::CancelWaitsOnQuit);
        s_quitSubscribed = true;
    }
}

TarnCorvexHost::FrameworkHost::~FrameworkHost() = default;

void TarnCorvexHost::FrameworkHost::ConfigureCorvexBuilder(Framework::ICorvexBuilder& builder)
{
    Framework::PlayFab::UsePlayFabServices(builder, GAME_SERVICES, true);
}

Runtime::Task<>
TarnCorvexHost::FrameworkHost::OnHostInitializedAsync(std::string, std::shared_ptr<Framework::ICorvex> corvex,
                                                      bool isFirstInitialization)
{
    const std::weak_ptr<bool> alive = _alive;
    const auto environment = Framework::GetService<Framework::ICorvexEnvironment>(*corvex);
    s_isDevTestBuild = environment != nullptr && (environment->IsDevelopment() || environment->IsStaging());
    if (!isFirstInitialization)
    {
        co_return;
    }
    SetGlobalCustomTags(*corvex);
    s_logger = Framework::GetService<Framework::Logging::ILogger>(*corvex);
    s_authentication = Framework::GetService<Framework::Authentication::IAuthenticationService>(*corvex);
    s_advertising = Framework::GetService<IAdvertisingService>(*corvex);
    s_analytics = Framework::GetService<Framework::Analytics::IAnalyticsService>(*corvex);

    const std::optional<LoginResult> login = co_await LoginAsync();
    if (IsQuitting())
    {
        co_return;
    }
    if (!login.has_value())
    {
        if (!alive.expired())
        {
            _onLoginCompleted.Invoke(false);
        }
        co_return;
    }
    if (!s_isDevTestBuild)
    {
        co_await LoadDeveloperFlagAsync(corvex);
        if (IsQuitting())
        {
            co_return;
        }
    }
    if (s_isDevTestBuild)
    {
        if (environment != nullptr && environment->IsProduction())
        {
            Framework::PlayFab::BackendStaticClient::GlobalCustomTags()[ENVIRONMENT_TAG] =
                PRODUCTION_DEBUG_ENVIRONMENT;
        }
        LogThrough(s_logger, "开发测试选项已启用");
    }
    co_await LoadAdPlacementsAsync(corvex);
    if (!alive.expired() && !IsQuitting())
    {
        _onLoginCompleted.Invoke(true);
    }
}

Runtime::Task<>
TarnCorvexHost::FrameworkHost::LoadDeveloperFlagAsync(std::shared_ptr<Framework::ICorvex> corvex)
{
    try
    {
        const auto playerData =
            Framework::GetRequiredService<Framework::Data::IPlayerDataService>(corvex->Services());
        // Built apart from the await: GCC 12 cannot keep a braced list alive across a suspension.
        const std::vector<std::string> keys(1, std::string(EnableDebugMenuKey));
        const Framework::Data::GetObjectsResult result =
            co_await playerData->GetPlayerObjectsAsync(keys, true, std::nullopt, QuitToken());
        if (!result.Objects().empty())
        {
            s_isDevTestBuild = result.Objects().front().ToType<bool>();
        }
    }
    catch (...)
    {
        LogUnlessQuitting(std::current_exception());
    }
}

Runtime::Task<>
TarnCorvexHost::FrameworkHost::LoadAdPlacementsAsync(std::shared_ptr<Framework::ICorvex> corvex)
{
    try
    {
        const auto liveData =
            Framework::GetRequiredService<Framework::Data::ILiveDataService>(corvex->Services());
        const std::vector<std::string> keys(1, std::string(AdAppIdKey));
        const Framework::Data::GetKeyValueDataResult titleData =
            co_await liveData->GetTitleDataAsync(keys, QuitToken());
        std::string appId;
        if (titleData.Data().has_value())
        {
            if (const auto found = titleData.Data()->find(AdAppIdKey); found != titleData.Data()->end())
            {
                appId = found->second;
            }
        }
        if (appId.empty())
        {
            WarnThrough(s_logger, "未能取得广告App ID，广告活动将不会被上报。");
        }
        else
        {
            LogThrough(s_logger, "广告App ID: " + appId);
        }
        s_adPlacements.clear();
        const std::shared_ptr<IAdvertisingService> advertising = s_advertising;
        if (advertising == nullptr)
        {
            throw Runtime::InvalidOperationException("The framework has no advertising service.");
        }
        const Framework::Advertising::GetAdPlacementsResult placements =
            co_await advertising->GetAdPlacementsAsync(appId, {}, QuitToken());
        for (const auto& placement : placements.Placements)
        {
            if (const std::optional<AdPlacement> known = AdPlacementFromName(placement->Name()))
            {
                s_adPlacements[*known] = placement;
            }
            else
            {
                WarnThrough(s_logger, "未知的广告位名称: " + placement->Name());
            }
        }
    }
    catch (...)
    {
        LogUnlessQuitting(std::current_exception());
    }
}

Runtime::Task<std::optional<LoginResult>> TarnCorvexHost::FrameworkHost::LoginAsync()
{
    const auto authentication = s_authentication;
    if (authentication == nullptr)
    {
        co_return std::nullopt;
    }
    std::optional<LoginResult> result;
    try
    {
        if (IsPhone(Framework::CorvexEngine::Host().Platform()))
        {
            result.emplace(co_await authentication->LoginWithDeviceIdAsync(true, QuitToken()));
        }
        else
        {
            result.emplace(co_await authentication->LoginWithCustomIdAsync(Engine::Device::UniqueIdentifier(),
                                                                           true, QuitToken()));
        }
    }
    catch (...)
    {
        co_return std::nullopt;
    }
    const auto& account = result->PlayerAccount();
    s_playerId = account != nullptr && account->Identity().has_value()
                     ? account->Identity()->Id().value_or(std::string())
                     : std::string();
    s_lastLoginTime = Runtime::DateTimeOffset::Now();
    co_return result;
}

void TarnCorvexHost::FrameworkHost::SetGlobalCustomTags(Framework::ICorvex& corvex)
{
    const auto environment = Framework::GetService<Framework::ICorvexEnvironment>(corvex);
    auto& tags = Framework::PlayFab::BackendStaticClient::GlobalCustomTags();
    tags[BUILD_VERSION_TAG] = Engine::Application::Version();
    tags[ENVIRONMENT_TAG] =
        environment != nullptr ? environment->EnvironmentName().value_or(std::string()) : std::string();
    tags[PLATFORM_TAG] = PlatformTag();
}

void TarnCorvexHost::FrameworkHost::OnApplicationFocus(bool focus)
{
    if (!focus || !s_lastLoginTime.has_value())
    {
        return;
    }
    if ((Runtime::DateTimeOffset::Now() - *s_lastLoginTime).TotalHours() >= MinLoginIntervalHours)
    {
        Runtime::Forget(LoginAsync(), "login on regaining focus");
    }
}

void TarnCorvexHost::FrameworkHost::ReportAdActivity(AdPlacement placement, AdActivity activity)
{
    if (Engine::Application::IsEditor() || s_advertising == nullptr || s_playerId.empty())
    {
        return;
    }
    const auto found = s_adPlacements.find(placement);
    if (found == s_adPlacements.end())
    {
        WarnThrough(s_logger, "未找到广告位信息: " + std::string(AdPlacementName(placement)));
        return;
    }
    Runtime::Forget(ReportQuietlyAsync(s_advertising, found->second,
                                       static_cast<Framework::Advertising::AdActivity>(activity)));
}

void TarnCorvexHost::FrameworkHost::LogCustomEvent(const std::string& eventName,
                                                   const std::map<std::string, CustomEventValue>& parameters)
{
    if (s_analytics == nullptr || s_playerId.empty())
    {
        return;
    }
    Framework::Analytics::AnalyticEventData data;
    for (const auto& [name, value] : parameters)
    {
        data.emplace(name, ToJson(value));
    }
    s_analytics->PostEvent(eventName, data, Framework::Analytics::AnalyticEventScope::Player);
}

void TarnCorvexHost::FrameworkHost::LogUnlessQuitting(const std::exception_ptr& error)
{
    // Waits that quitting cancelled are no failure.
    if (!IsQuitting())
    {
        Engine::Log::Exception(error);
    }
}

void TarnCorvexHost::FrameworkHost::ResetStaticState()
{
    s_authentication = nullptr;
    s_advertising = nullptr;
    s_analytics = nullptr;
    s_logger = nullptr;
    s_adPlacements.clear();
    s_lastLoginTime.reset();
    s_playerId.clear();
    s_isDevTestBuild = false;
    s_quitting = Runtime::CancellationTokenSource();
}

} // namespace ProjectTarn::Corvex
