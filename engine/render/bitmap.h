#pragma once

#include "engine/render/color32.h"
#include "engine/render/pixel_rect.h"

#include <vector>

namespace Engine
{

/// A picture in memory: width × height pixels of straight (not premultiplied) RGBA, rows from the top.
class Bitmap
{
public:
    Bitmap() = default;
    /// A picture of the given size filled with `fill`; negative sizes count as 0.
    Bitmap(int width, int height, Color32 fill = {});

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Empty() const { return _width == 0 || _height == 0; }
    const std::vector<Color32>& Pixels() const { return _pixels; }
    std::vector<Color32>& Pixels() { return _pixels; }

    /// The pixel at (x, y); both must be inside the picture.
    Color32& At(int x, int y) { return _pixels[static_cast<size_t>(y) * _width + x]; }
    const Color32& At(int x, int y) const { return _pixels[static_cast<size_t>(y) * _width + x]; }

    /// Composites `src` over the pixel at (x, y) with coverage `coverage` in [0, 1]; outside pixels are
    /// ignored.
    void BlendPixel(int x, int y, Color32 src, float coverage = 1.0f);

    /// Composites `src` over this picture with its top-left corner at (x, y), clipped to the picture.
    void DrawImage(const Bitmap& src, int x, int y);

    /// Copies `src` over this picture at (x, y) without blending, clipped to the picture.
    void CopyImage(const Bitmap& src, int x, int y);

    /// The part of the picture inside `rect`, clipped to the picture.
    Bitmap Cropped(PixelRect rect) const;

    /// The picture resampled to width × height by area averaging in premultiplied alpha, so that edges
    /// of shrunk pictures stay clean.
    Bitmap Resized(int width, int height) const;

    /// The picture mirrored left-right (horizontal) or top-bottom (vertical).
    Bitmap Flipped(bool horizontal, bool vertical) const;

    /// The smallest rectangle holding every pixel whose alpha is above `threshold`; empty if none.
    PixelRect OpaqueBounds(std::uint8_t threshold = 0) const;

    /// Multiplies every pixel by `tint` (colour and alpha).
    void Tint(const Color& tint);

private:
    int _width = 0;
    int _height = 0;
    std::vector<Color32> _pixels;
};

} // namespace Engine
