#pragma once

#include "engine/render/graphics_device.h"

namespace Engine
{

/// The output the game is shown on: its size in pixels and the part that is safe from notches and
/// rounded corners (the whole output on desktop). The platform layer keeps it current.
class Screen
{
public:
    static int Width();
    static int Height();
    /// The safe area in pixels, origin at the bottom left (x, y, width, height).
    static ScreenRect SafeArea();

    /// Sets the size; the safe area becomes the whole output unless `SetSafeArea` follows.
    static void SetSize(int width, int height);
    static void SetSafeArea(const ScreenRect& area);
};

} // namespace Engine
