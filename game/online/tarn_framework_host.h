#pragma once

#include "corvex/authentication/login_result.h"
#include "corvex/hosting/corvex_host_base.h"
#include "game/online/tarn_corvex_host.h"
#include "runtime/cancellation.h"
#include "runtime/date_time_offset.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Dunmarrow::Corvex
{
namespace Advertising
{
class AdPlacementInfo;
class IAdvertisingService;
} // namespace Advertising
namespace Analytics
{
class IAnalyticsService;
}
namespace Authentication
{
class IAuthenticationService;
}
namespace Logging
{
class ILogger;
}
} // namespace Dunmarrow::Corvex

namespace ProjectTarn::Corvex
{

/// The framework side of `TarnCorvexHost`: the framework's host component, which registers the PlayFab
/// services and runs the game's start-up once the framework object is initialized, and the static state
/// that the game reads through `TarnCorvexHost`. Only game/online sees it.
class TarnCorvexHost::FrameworkHost final : public Dunmarrow::Corvex::CorvexHostBase
{
public:
    using AdPlacements =
        std::map<AdPlacement, std::shared_ptr<const Dunmarrow::Corvex::Advertising::AdPlacementInfo>>;

    FrameworkHost();
    ~FrameworkHost() override;

    Runtime::Event<bool>& OnLoginCompleted() { return _onLoginCompleted; }

    /// The focus handler: starts a login, without waiting for it, when focus comes back at least
    /// `MinLoginIntervalHours` after the last successful login (read from `Runtime::DateTimeOffset::Now`).
    static void OnApplicationFocus(bool focus);

    /// Logs in with the device id on phones and with the engine's stable device id as custom id elsewhere,
    /// creating the account when needed. A successful login sets `PlayerId` and the last login time; a
    /// failure yields nothing and says nothing.
    static Runtime::Task<std::optional<Dunmarrow::Corvex::Authentication::LoginResult>> LoginAsync();
    /// Writes the request tags "BuildVersion", "Environment" and "Platform".
    static void SetGlobalCustomTags(Dunmarrow::Corvex::ICorvex& corvex);

    static void ReportAdActivity(AdPlacement placement, AdActivity activity);
    static void LogCustomEvent(const std::string& eventName,
                               const std::map<std::string, CustomEventValue>& parameters);

    static const std::string& PlayerId() { return s_playerId; }
    static bool IsDevTestBuild() { return s_isDevTestBuild; }
    static void SetIsDevTestBuild(bool isDevTestBuild) { s_isDevTestBuild = isDevTestBuild; }
    /// The placements the backend listed at start-up, by placement.
    static const AdPlacements& LoadedAdPlacements() { return s_adPlacements; }
    /// The local time of the last successful login; none before it.
    static const std::optional<Runtime::DateTimeOffset>& LastLoginTime() { return s_lastLoginTime; }

    /// Back to the state of a fresh process (nothing set, nothing logged in, not quitting). The state
    /// otherwise lives for the whole process; tests that run many hosts in one process start each from here.
    static void ResetStaticState();

    /// Cancelled when the application quits: every wait for a backend answer takes it, so that answers
    /// that will never come (a backend that hangs) end their waits with the program. A request already
    /// sent is not withdrawn.
    static Runtime::CancellationToken QuitToken() { return s_quitting.Token(); }

protected:
    /// Registers the PlayFab services of every kind but purchasing, with the project's settings.
    void ConfigureCorvexBuilder(Dunmarrow::Corvex::ICorvexBuilder& builder) override;
    /// The game's start-up on the framework object; a second host over the same object only recomputes
    /// `IsDevTestBuild`.
    Runtime::Task<> OnHostInitializedAsync(std::string corvexName,
                                           std::shared_ptr<Dunmarrow::Corvex::ICorvex> corvex,
                                           bool isFirstInitialization) override;

private:
    /// Reads the player's "EnableDebugMenu" object into `IsDevTestBuild`; a failure is logged and leaves
    /// the flag as it was.
    static Runtime::Task<> LoadDeveloperFlagAsync(std::shared_ptr<Dunmarrow::Corvex::ICorvex> corvex);
    /// Reads the ad app id from title data and the backend's placements of that app; a failure is logged
    /// and keeps the placements stored so far.
    static Runtime::Task<> LoadAdPlacementsAsync(std::shared_ptr<Dunmarrow::Corvex::ICorvex> corvex);
    static bool IsQuitting() { return s_quitting.IsCancellationRequested(); }
    static void LogUnlessQuitting(const std::exception_ptr& error);
    static void CancelWaitsOnQuit() { s_quitting.Cancel(); }

    static inline std::shared_ptr<Dunmarrow::Corvex::Authentication::IAuthenticationService> s_authentication;
    static inline std::shared_ptr<Dunmarrow::Corvex::Advertising::IAdvertisingService> s_advertising;
    static inline std::shared_ptr<Dunmarrow::Corvex::Analytics::IAnalyticsService> s_analytics;
    static inline std::shared_ptr<Dunmarrow::Corvex::Logging::ILogger> s_logger;
    static inline AdPlacements s_adPlacements;
    static inline std::optional<Runtime::DateTimeOffset> s_lastLoginTime;
    static inline std::string s_playerId;
    static inline bool s_isDevTestBuild = false;
    static inline Runtime::CancellationTokenSource s_quitting;
    static inline bool s_quitSubscribed = false;

    Runtime::Event<bool> _onLoginCompleted;
    // Expires with the host, so that a start-up resuming after the host is gone raises nothing.
    std::shared_ptr<bool> _alive;
};

} // namespace ProjectTarn::Corvex
