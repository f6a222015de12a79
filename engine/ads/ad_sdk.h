#pragma once

#include "engine/ads/ad_overlay_style.h"
#include "runtime/event.h"

#include <string>
#include <string_view>

namespace Engine
{

/// What the rewarded-video stand-in does when asked to show a video.
enum class AdMode
{
    /// A full-screen simulated video with a countdown; the player watches it to the end (reward) or
    /// closes it early (no reward). The desktop default.
    Simulated,
    /// Scripted: always ready; shown, rewarded and closed on the frames after the request.
    Rewarded,
    /// Scripted: always ready; shown and closed without a reward.
    ClosedEarly,
    /// Scripted: ready, but showing fails (`ShowFailed`), nothing else happens.
    FailsToShow,
    /// Scripted: never ready.
    NeverReady,
};

/// Our stand-in of a rewarded-video advert SDK: readiness, showing a video for an occasion (scene)
/// name, and the SDK's events, all on the main thread. Events of a video arrive on later frames, never
/// inside `ShowRewardedVideo`.
class AdSdk
{
public:
    /// Chooses the behaviour (before `Initialize`); `videoSeconds` is the simulated video's length.
    static void Configure(AdMode mode, float videoSeconds = 15.0f);
    static AdMode Mode();
    /// The look of the simulated video from now on (`AdOverlayStyle`'s defaults until set).
    static void SetOverlayStyle(const AdOverlayStyle& style);
    static const AdOverlayStyle& OverlayStyle();
    /// The mode named "simulated", "rewarded", "closed-early", "fails-to-show" or "never-ready".
    static bool ModeFromName(std::string_view name, AdMode& mode);

    /// Starts the SDK in the current scene: `InitSuccess`, then `AvailabilityChanged` with the
    /// readiness, on the next frames.
    static void Initialize();
    static bool IsInitialized();
    static bool IsRewardedVideoAvailable();
    /// Shows a rewarded video for `sceneName`; when none is available, `ShowFailed` follows.
    static void ShowRewardedVideo(const std::string& sceneName);
    /// Whether a video is on screen (or its scripted events are still to come).
    static bool IsShowing();

    static Runtime::Event<>& InitSuccess();
    static Runtime::Event<const std::string&>& InitFailed();
    static Runtime::Event<bool>& AvailabilityChanged();
    static Runtime::Event<const std::string&>& Shown();
    static Runtime::Event<const std::string&>& Rewarded();
    static Runtime::Event<const std::string&>& Closed();
    static Runtime::Event<const std::string&>& ShowFailed();

    /// Back to a fresh, uninitialized SDK in simulated mode with the default look; listeners stay.
    static void Reset();
};

} // namespace Engine
