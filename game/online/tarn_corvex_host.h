#pragma once

#include "engine/core/component.h"
#include "game/online/ad_placement.h"
#include "runtime/event.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace ProjectTarn::Corvex
{

/// One value of an analytics event's parameters.
using CustomEventValue = std::variant<bool, int64_t, double, std::string>;

/// The game's one meeting point with the service framework and its backend, placed in the game's scene.
/// When the component is created it builds the framework with the backend's services (all but purchasing)
/// and, once the framework is initialized, tags every backend request with build, environment and
/// platform, logs the player in silently, decides whether the developer and test options are on, and loads
/// the rewarded-video placements. When the app regains focus two hours or more after the last login, it
/// logs in again.
///
/// The game never waits for any of this. What the rest of the game reads is static and lives for the whole
/// process: until the login has succeeded `PlayerId` is empty and ad reports and analytics events are
/// dropped. A second host (another scene) over an already built framework only recomputes
/// `IsDevTestBuild` from its environment.
class TarnCorvexHost final : public Engine::ComponentBase<TarnCorvexHost>
{
public:
    /// Title data key of the advertising app id.
    static constexpr std::string_view AdAppIdKey = "AdAppId";
    /// Player object key of the per-player developer flag, read in the production environment.
    static constexpr std::string_view EnableDebugMenuKey = "EnableDebugMenu";
    /// Hours since the last login after which regaining focus logs in again.
    static constexpr double MinLoginIntervalHours = 2.0;

    /// A host under the framework name "Default".
    TarnCorvexHost();
    /// A host with the same name and the same login listeners, and a framework start-up of its own.
    TarnCorvexHost(const TarnCorvexHost& other);
    TarnCorvexHost& operator=(const TarnCorvexHost&) = delete;
    ~TarnCorvexHost() override;

    /// The name the framework object is registered under (set in the scene).
    const std::string& Name() const;
    void SetName(std::string name);
    /// Raised once at the end of the start-up of the first host: true when the player is logged in and
    /// the placements have been asked for, false when the login failed. Bound in the scene.
    Runtime::Event<bool>& OnLoginCompleted();

    /// Starts the framework's start-up; frames go on while it waits.
    void Awake() override;
    /// Ends a start-up still waiting; the framework itself is shut down when the application quits.
    void OnDestroy() override;
    /// Regaining focus at least `MinLoginIntervalHours` after the last successful login logs in again,
    /// without waiting for it. A host whose first login failed never logs in again.
    void OnApplicationFocus(bool focus) override;

    /// Reports one step of a rewarded video in `placement` to the backend and returns at once; the outcome
    /// is not looked at. Nothing is sent in the engine's editor, before the login has succeeded, or for a
    /// placement the backend did not list (that last case logs a warning).
    static void ReportAdActivity(AdPlacement placement, AdActivity activity);
    /// Posts an analytics event about the player, once logged in; before that it is dropped.
    static void LogCustomEvent(const std::string& eventName,
                               const std::map<std::string, CustomEventValue>& parameters);

    /// The backend id of the logged-in player; empty before the first successful login.
    static const std::string& PlayerId();
    /// Whether a login has succeeded (`PlayerId` is not empty).
    static bool IsLoggedIn();
    /// Whether the developer and test options are on: in the development and staging environments, and in
    /// production for a player whose "EnableDebugMenu" object reads true.
    static bool IsDevTestBuild();
    static void SetIsDevTestBuild(bool isDevTestBuild);

    /// Points the backend client at `endpoint` (such as "http://127.0.0.1:8080", or the real service's
    /// address) with the title id that logins name. An empty endpoint and title id leave no backend: every
    /// request then fails at once without reaching the network. Call before the host starts.
    static void UseBackend(const std::string& endpoint, const std::string& titleId);
    /// How many backend requests (logins, reports, events) are still waiting for their answers. Reports
    /// are never waited for by the game; scripts and tests wait on this before the program quits.
    static size_t BackendRequestsInFlight();

    class FrameworkHost;

private:
    std::unique_ptr<FrameworkHost> _host;
};

} // namespace ProjectTarn::Corvex
