#include "engine/ads/ad_sdk.h"

#include "engine/ads/ad_overlay.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

#include <deque>
#include <functional>

namespace Engine
{
namespace
{

/// Delivers the SDK's pending events, one per frame, the way a real SDK reports back later.
class AdSdkDriver final : public ComponentBase<AdSdkDriver>
{
public:
    void Update() override;
};

struct AdEvents
{
    Runtime::Event<> initSuccess;
    Runtime::Event<const std::string&> initFailed;
    Runtime::Event<bool> availabilityChanged;
    Runtime::Event<const std::string&> shown;
    Runtime::Event<const std::string&> rewarded;
    Runtime::Event<const std::string&> closed;
    Runtime::Event<const std::string&> showFailed;
};

struct AdState
{
    AdEvents events;
    AdMode mode = AdMode::Simulated;
    float videoSeconds = 15.0f;
    AdOverlayStyle overlayStyle;
    bool initialized = false;
    bool showing = false;
    std::deque<std::function<void()>> pending;
    Ref<AdSdkDriver> driver;
};

AdState& A()
{
    static AdState state;
    return state;
}

void Queue(std::function<void()> event)
{
    AdState& a = A();
    if (!a.driver)
    {
        SceneObject& object = SceneObject::Create("AdSdk");
        a.driver = &object.AddComponent<AdSdkDriver>();
    }
    a.pending.push_back(std::move(event));
}

void AdSdkDriver::Update()
{
    AdState& a = A();
    if (a.pending.empty())
    {
        return;
    }
    const std::function<void()> event = std::move(a.pending.front());
    a.pending.pop_front();
    event();
}

} // namespace

void AdSdk::Configure(AdMode mode, float videoSeconds)
{
    A().mode = mode;
    A().videoSeconds = videoSeconds;
}

void AdSdk::SetOverlayStyle(const AdOverlayStyle& style)
{
    A().overlayStyle = style;
}

const AdOverlayStyle& AdSdk::OverlayStyle()
{
    return A().overlayStyle;
}

AdMode AdSdk::Mode()
{
    return A().mode;
}

bool AdSdk::ModeFromName(std::string_view name, AdMode& mode)
{
    static constexpr std::pair<std::string_view, AdMode> NAMES[] = {{"simulated", AdMode::Simulated},
                                                                    {"rewarded", AdMode::Rewarded},
                                                                    {"closed-early", AdMode::ClosedEarly},
                                                                    {"fails-to-show", AdMode::FailsToShow},
                                                                    {"never-ready", AdMode::NeverReady}};
    for (const auto& [text, value] : NAMES)
    {
        if (text == name)
        {
            mode = value;
            return true;
        }
    }
    return false;
}

void AdSdk::Initialize()
{
    if (A().initialized)
    {
        return;
    }
    A().initialized = true;
    Queue([] { InitSuccess().Invoke(); });
    Queue([] { AvailabilityChanged().Invoke(IsRewardedVideoAvailable()); });
}

bool AdSdk::IsInitialized()
{
    return A().initialized;
}

bool AdSdk::IsRewardedVideoAvailable()
{
    return A().initialized && A().mode != AdMode::NeverReady && !A().showing;
}

bool AdSdk::IsShowing()
{
    return A().showing;
}

void AdSdk::ShowRewardedVideo(const std::string& sceneName)
{
    AdState& a = A();
    if (!IsRewardedVideoAvailable() || a.mode == AdMode::FailsToShow)
    {
        Queue([sceneName] { ShowFailed().Invoke(sceneName); });
        return;
    }
    a.showing = true;
    auto closed = [sceneName]
    {
        A().showing = false;
        Closed().Invoke(sceneName);
        AvailabilityChanged().Invoke(IsRewardedVideoAvailable());
    };
    switch (a.mode)
    {
    case AdMode::Rewarded:
        Queue([sceneName] { Shown().Invoke(sceneName); });
        Queue([sceneName] { Rewarded().Invoke(sceneName); });
        Queue(closed);
        break;
    case AdMode::ClosedEarly:
        Queue([sceneName] { Shown().Invoke(sceneName); });
        Queue(closed);
        break;
    default:
        Queue(
            [sceneName, closed, seconds = a.videoSeconds, style = a.overlayStyle]
            {
                AdOverlay::Open(
                    seconds, style, [sceneName] { Rewarded().Invoke(sceneName); }, closed);
                Shown().Invoke(sceneName);
            });
        break;
    }
}

Runtime::Event<>& AdSdk::InitSuccess()
{
    return A().events.initSuccess;
}
Runtime::Event<const std::string&>& AdSdk::InitFailed()
{
    return A().events.initFailed;
}
Runtime::Event<bool>& AdSdk::AvailabilityChanged()
{
    return A().events.availabilityChanged;
}
Runtime::Event<const std::string&>& AdSdk::Shown()
{
    return A().events.shown;
}
Runtime::Event<const std::string&>& AdSdk::Rewarded()
{
    return A().events.rewarded;
}
Runtime::Event<const std::string&>& AdSdk::Closed()
{
    return A().events.closed;
}
Runtime::Event<const std::string&>& AdSdk::ShowFailed()
{
    return A().events.showFailed;
}

void AdSdk::Reset()
{
    AdState& a = A();
    AdEvents events = std::move(a.events);
    a = AdState{};
    a.events = std::move(events);
}

} // namespace Engine
