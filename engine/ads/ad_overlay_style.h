#pragma once

#include "engine/core/color.h"
#include "engine/render/builtin_art.h"

#include <string>

namespace Engine
{

/// How the simulated video looks: the colours of its layers, buttons and text, and the sprites of
/// the glow and the spinner behind its countdown. The defaults are a plain grey look on the engine's
/// own shapes; a game passes its own colours and art through `AdSdk::SetOverlayStyle`.
struct AdOverlayStyle
{
    /// Laid over the whole screen under the panel.
    Color cover{0.0f, 0.0f, 0.0f, 0.9f};
    Color panel{0.2f, 0.2f, 0.2f, 1.0f};
    /// The picture where the video would play.
    Color screen{0.4f, 0.4f, 0.4f, 1.0f};
    /// Sprite and tint of the glow behind the countdown; no sprite draws a plain rectangle.
    std::string glowSprite;
    Color glow = Color::Clear();
    std::string spinnerSprite{BuiltinSprites::RING};
    /// The spinner and the progress bar's fill.
    Color accent = Color::White();
    Color countdownOutline{0.0f, 0.0f, 0.0f, 0.5f};
    Color hint{0.75f, 0.75f, 0.75f, 1.0f};
    /// The button before the reward is earned ("Close") and after it ("Continue").
    Color closeButton{0.5f, 0.5f, 0.5f, 1.0f};
    Color continueButton{0.3f, 0.6f, 0.3f, 1.0f};
};

} // namespace Engine
