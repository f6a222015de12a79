#pragma once

#include "engine/render/text_alignment.h"
#include "engine/render/text_cache.h"
#include "engine/ui/graphic.h"

#include <string>

namespace Engine
{

/// UI text in its node's rectangle: aligned, wrapped at the rectangle's width unless told not to,
/// optionally shrunk until it fits, optionally outlined. Sizes are in UI units.
class Label final : public ComponentBase<Label, Graphic>
{
public:
    Label() { SetRaycastTarget(false); }

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    bool Bold() const { return _bold; }
    void SetBold(bool bold) { _bold = bold; }
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }
    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap) { _wrap = wrap; }
    /// Text too large for the rectangle is drawn smaller, down to half its size.
    bool ShrinkToFit() const { return _shrinkToFit; }
    void SetShrinkToFit(bool shrink) { _shrinkToFit = shrink; }
    /// Outline thickness in UI units (0 for none) and colour; it fades with the text.
    float OutlineWidth() const { return _outlineWidth; }
    void SetOutlineWidth(float width) { _outlineWidth = width; }
    Color OutlineColor() const { return _outlineColor; }
    void SetOutlineColor(const Color& color) { _outlineColor = color; }

    /// The size the text takes at its font size, in UI units, wrapped at `wrapWidth` UI units when
    /// that is above 0. Zero when no text rasterizer is installed.
    Vector2 PreferredSize(float wrapWidth = 0.0f) const;

    void Draw(const UiDrawContext& context, const UiGeometry& geometry) const override;

private:
    /// The pixel size that fits, found once for the text, size and rectangle it was asked for.
    struct FitMemo
    {
        std::string text;
        int pixelSize = 0;
        int wrapWidth = 0;
        int width = 0;
        int height = 0;
        int fitted = 0;
    };

    int FittedPixelSize(TextCache& texts, const TextRequest& request, int width, int height) const;

    std::string _text;
    float _fontSize = 36.0f;
    bool _bold = false;
    TextAlignment _alignment = TextAlignment::MiddleCenter;
    bool _wrap = true;
    bool _shrinkToFit = false;
    float _outlineWidth = 0.0f;
    Color _outlineColor = Color::Black();
    mutable FitMemo _fit;
};

} // namespace Engine
