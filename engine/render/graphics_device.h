#pragma once

#include "engine/render/bitmap.h"
#include "engine/render/color32.h"
#include "engine/render/pixel_rect.h"

#include <cstdint>
#include <optional>
#include <span>

namespace Engine
{

/// Names a texture made by a graphics device; 0 is "no texture".
using TextureId = std::uint32_t;

/// A screen-space rectangle in pixels, x rightwards and y downwards from the top-left corner of the
/// output.
struct ScreenRect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

/// One textured, tinted rectangle to draw. `source` is in texture pixels; `angle` turns the quad
/// clockwise on screen, in degrees, around `pivot` (a point of `target`, relative to its top-left).
struct QuadDraw
{
    TextureId texture = 0;
    PixelRect source;
    ScreenRect target;
    Color32 tint{255, 255, 255, 255};
    bool flipX = false;
    bool flipY = false;
    float angle = 0.0f;
    float pivotX = 0.0f;
    float pivotY = 0.0f;
};

/// A corner of a drawn triangle: output position in pixels, tint, and texture position in texture pixels.
struct Vertex
{
    float x = 0.0f;
    float y = 0.0f;
    Color32 color{255, 255, 255, 255};
    float u = 0.0f;
    float v = 0.0f;
};

/// Where pictures go: a window or an offscreen surface. The engine draws through it and never sees
/// the library underneath. Every call happens on the main thread.
class IGraphicsDevice
{
public:
    virtual ~IGraphicsDevice() = default;

    /// Makes a texture holding `image`; blending is straight alpha.
    virtual TextureId CreateTexture(const Bitmap& image) = 0;
    /// Forgets a texture; unknown ids are ignored.
    virtual void DestroyTexture(TextureId texture) = 0;

    /// The size of the output in pixels (the window's drawable size or the surface's size).
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    /// Starts a frame by clearing the output to `clear`.
    virtual void BeginFrame(const Color& clear) = 0;
    virtual void DrawQuad(const QuadDraw& quad) = 0;
    /// Draws triangles (three indices each) of `vertices`, textured by `texture` (0 for plain colour).
    virtual void DrawTriangles(TextureId texture, std::span<const Vertex> vertices,
                               std::span<const int> indices) = 0;
    /// Limits later draws to `clip` (screen pixels), or lifts the limit.
    virtual void SetClip(std::optional<PixelRect> clip) = 0;
    /// Shows the frame (a window flips; an offscreen surface keeps it for `ReadPixels`).
    virtual void EndFrame() = 0;

    /// The pixels drawn so far; for a window, read them before `EndFrame`.
    virtual Bitmap ReadPixels() = 0;
};

} // namespace Engine
