#pragma once

#include "engine/core/color.h"
#include "engine/core/vector2.h"
#include "engine/render/graphics_device.h"
#include "engine/render/text_cache.h"

namespace Engine
{

/// Draws a cached text picture with its top-left corner at `topLeft` (output pixels), enlarged by
/// `scale`, glyphs tinted by `color` over the outline tinted by `outlineColor` (which fades with
/// `color`'s alpha), turned clockwise by `angle` degrees around `pivot` (pixels from `topLeft`).
void DrawTextPicture(IGraphicsDevice& device, const TextPicture& picture, Vector2 topLeft, float scale,
                     const Color& color, const Color& outlineColor, float angle = 0.0f, Vector2 pivot = {});

} // namespace Engine
