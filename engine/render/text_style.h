#pragma once

#include "engine/core/color.h"
#include "engine/render/text_alignment.h"
#include "engine/render/text_cache.h"

#include <string>
#include <utility>

namespace Engine
{

/// How a piece of text looks: the one record that world text and UI labels share. Sizes are in the
/// units of whatever draws the text: world units for world text, UI units for labels.
struct TextStyle
{
    /// Height of one line of text.
    float fontSize = 36.0f;
    bool bold = false;
    /// The glyphs' colour; animations and fades change it through the component's colour and alpha.
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::MiddleCenter;
    /// Outline thickness, 0 for none: in UI units for labels; for world text a share of the font size,
    /// so that a number keeps its look at any size. The outline fades with the text.
    float outlineWidth = 0.0f;
    Color outlineColor = Color::Black();
    /// Text in a box (a label) breaks its lines at the box's width unless `wrap` is off, and with
    /// `shrinkToFit` is drawn smaller, down to half its size, until it fits. World text has no box:
    /// it keeps each paragraph on one line at its size.
    bool wrap = true;
    bool shrinkToFit = false;

    /// The picture of `text` in this style, drawn `pixelSize` pixels tall, its lines broken before
    /// `wrapWidth` pixels (0: only at line breaks), with `outline` pixels of outline.
    TextRequest Request(std::string text, int pixelSize, int wrapWidth, int outline) const
    {
        return {std::move(text), {pixelSize, bold}, wrapWidth, alignment, outline};
    }

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

/// The text and its style that world text and labels hold alike.
class StyledText
{
public:
    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    const TextStyle& Style() const { return _style; }
    TextStyle& Style() { return _style; }
    void SetStyle(const TextStyle& style) { _style = style; }

protected:
    StyledText() = default;
    explicit StyledText(const TextStyle& style) : _style(style) {}

private:
    std::string _text;
    TextStyle _style;
};

/// Pixels of an outline `width` units thick at `pixelsPerUnit`: at least one when there is an
/// outline at all, 0 when `width` is 0.
int OutlinePixels(float width, float pixelsPerUnit);

} // namespace Engine
