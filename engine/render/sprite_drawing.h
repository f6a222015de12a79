#pragma once

#include "engine/core/vector2.h"
#include "engine/render/color32.h"
#include "engine/render/graphics_device.h"

namespace Engine
{

class Sprite;

/// Where and how to draw one sprite on the output.
struct SpriteDraw
{
    const Sprite* sprite = nullptr;
    /// Output rectangle before rotation, pixels from the top-left corner.
    ScreenRect rect;
    Color32 tint{255, 255, 255, 255};
    bool flipX = false;
    bool flipY = false;
    /// Clockwise turn on the output in degrees, around `pivot` (pixels from the rectangle's top-left).
    float angle = 0.0f;
    Vector2 pivot;
    /// Output pixels per sprite pixel for the margins of nine-sliced drawing and the tile size.
    float pixelScale = 1.0f;
};

/// How a partly filled picture is cut.
enum class FillMethod
{
    Horizontal,
    Vertical,
    Radial360,
};

/// Where the fill starts: left or bottom (or the top for radial fills) for `Start`, the opposite side
/// for `End`; radial fills run clockwise from `Start`.
enum class FillOrigin
{
    Start,
    End,
};

/// The sprite stretched over the rectangle.
void DrawSpriteSimple(IGraphicsDevice& device, const SpriteDraw& draw);
/// The sprite's nine parts: corners at their size (× pixelScale), edges and centre stretched.
void DrawSpriteSliced(IGraphicsDevice& device, const SpriteDraw& draw);
/// The sprite repeated at its size (× pixelScale) from the rectangle's lower-left corner, cut at the
/// other edges.
void DrawSpriteTiled(IGraphicsDevice& device, const SpriteDraw& draw);
/// The part `amount` (0 to 1) of the stretched sprite, cut as `method` and `origin` say.
void DrawSpriteFilled(IGraphicsDevice& device, const SpriteDraw& draw, FillMethod method, FillOrigin origin,
                      float amount);

} // namespace Engine
