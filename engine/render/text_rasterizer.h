#pragma once

#include "engine/render/bitmap.h"

#include <string_view>

namespace Engine
{

/// The face and pixel size that the rasterizer draws a `TextStyle` at.
struct FontStyle
{
    int pixelSize = 32;
    bool bold = false;

    friend bool operator==(const FontStyle&, const FontStyle&) = default;
};

/// Vertical measures of a font style, in pixels.
struct FontMetrics
{
    int ascent = 0;
    int descent = 0;
    int lineHeight = 0;
};

/// Turns text into pictures. Latin text uses the game's sans-serif face and Chinese characters a CJK
/// face, chosen per character, so mixed text works. Implemented by the platform layer.
class ITextRasterizer
{
public:
    virtual ~ITextRasterizer() = default;

    virtual FontMetrics Metrics(const FontStyle& style) = 0;
    /// The advance width of one line of UTF-8 text, in pixels.
    virtual int MeasureWidth(std::string_view utf8, const FontStyle& style) = 0;
    /// One line of text as white pixels with coverage in alpha, `Metrics(style).lineHeight` tall.
    /// With `outline` > 0 the picture is the glyphs grown by that many pixels on every side (the
    /// picture is 2 × `outline` wider and taller) for drawing behind the text.
    virtual Bitmap RenderLine(std::string_view utf8, const FontStyle& style, int outline) = 0;
    /// A colour emoji (one grapheme) at the emoji face's native bitmap size; empty if the face has no
    /// picture for it.
    virtual Bitmap RenderEmoji(std::string_view utf8) = 0;
};

} // namespace Engine
