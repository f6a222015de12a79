#pragma once

#include "engine/ads/ad_overlay_style.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <functional>
#include <string>

namespace Engine
{

class Image;
class Label;
class Slider;

/// The simulated rewarded video: a full-screen layer over everything with a countdown. When the
/// countdown ends the reward is earned; the close button (or Escape) ends the video at any time.
/// Builds its own UI under a new root object "AdOverlay" (close button: "AdOverlay/Panel/CloseBtn").
class AdOverlay final : public ComponentBase<AdOverlay>
{
public:
    /// Opens the overlay for `seconds`, drawn in `style`; `onRewarded` is called when the countdown
    /// ends, `onClosed` when the player closes it (the overlay is destroyed then).
    static AdOverlay& Open(float seconds, const AdOverlayStyle& style, std::function<void()> onRewarded,
                           std::function<void()> onClosed);

    bool IsRewarded() const { return _rewarded; }
    /// Closes the overlay as the close button does.
    void Close();

    void Update() override;

private:
    void Build();
    void ShowRemaining();

    AdOverlayStyle _style;
    float _seconds = 15.0f;
    float _elapsed = 0.0f;
    bool _rewarded = false;
    bool _closed = false;
    std::function<void()> _onRewarded;
    std::function<void()> _onClosed;
    Ref<Label> _countdown;
    Ref<Label> _closeText;
    Ref<Label> _hint;
    Ref<Image> _closeImage;
    Ref<Slider> _progress;
    Ref<SceneObject> _spinner;
};

} // namespace Engine
