#pragma once

#include "engine/render/text_cache.h"
#include "engine/render/text_style.h"
#include "engine/ui/graphic.h"

#include <string>

namespace Engine
{

/// UI text in its node's rectangle, in a `TextStyle` sized in UI units: aligned, wrapped at the
/// rectangle's width unless told not to, optionally shrunk until it fits, optionally outlined. The
/// style's colour is the graphic's colour.
class Label final : public ComponentBase<Label, Graphic>, public StyledText
{
public:
    Label() { SetRaycastTarget(false); }

    Color GetColor() const override { return Style().color; }
    void SetColor(const Color& color) override { Style().color = color; }
    float Alpha() const override { return Style().color.a; }
    void SetAlpha(float alpha) override { Style().color.a = alpha; }

    /// The size the text takes at its font size, in UI units, wrapped at `wrapWidth` UI units when
    /// that is above 0. Zero when no text rasterizer is installed.
    Vector2 PreferredSize(float wrapWidth = 0.0f) const;
    /// Whether the text, drawn `pixelsPerUnit` pixels per UI unit as `Draw` would draw it (wrapped at
    /// the rectangle's width when it wraps, shrunk down to half its size when it shrinks), stays inside
    /// its node's rectangle. True when there is nothing to measure: no text, no rectangle, or no text
    /// rasterizer installed.
    bool FitsRect(float pixelsPerUnit = 1.0f) const;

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

    mutable FitMemo _fit;
};

} // namespace Engine
