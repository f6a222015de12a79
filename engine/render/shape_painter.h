#pragma once

#include "engine/render/bitmap.h"
#include "engine/render/color32.h"

namespace Engine
{

/// How a painted shape is filled: a vertical gradient from `top` to `bottom` and an optional inner
/// border. Equal `top` and `bottom` give a flat fill.
struct ShapeFill
{
    Color top = Color::White();
    Color bottom = Color::White();
    float borderWidth = 0.0f;
    Color border = Color::Clear();
};

/// A box in picture pixels with float precision (edges may fall between pixels).
struct ShapeBox
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

/// Paints anti-aliased shapes into pictures; the art of bars, rings, panels and buttons is made with it.
/// Every shape is composited over what the picture already holds.
class ShapePainter
{
public:
    explicit ShapePainter(Bitmap& target) : _target(target) {}

    /// A rectangle with corners rounded by `radius` (clamped to half the shorter side).
    void RoundedRect(const ShapeBox& box, float radius, const ShapeFill& fill);

    /// A blurred rounded rectangle: full `color` inside, fading to nothing over `blur` pixels each
    /// side of the edge.
    void SoftShadow(const ShapeBox& box, float radius, float blur, const Color& color);

    /// A filled ellipse inside `box`.
    void Ellipse(const ShapeBox& box, const ShapeFill& fill);

    /// A circle outline of outer radius `radius` and the given thickness, centred at (cx, cy); `glow`
    /// pixels of soft falloff are added on both sides.
    void Ring(float cx, float cy, float radius, float thickness, const Color& color, float glow = 0.0f);

    /// A straight stroke with round ends from (x0, y0) to (x1, y1).
    void Line(float x0, float y0, float x1, float y1, float thickness, const Color& color);

    /// A disc whose alpha falls from `center` at the middle to 0 at `radius`.
    void RadialGlow(float cx, float cy, float radius, const Color& center);

private:
    /// Paints every pixel of `box` (grown by `margin`) whose signed distance `distance(px, py)` to the
    /// shape is negative, with `fill`.
    template <typename Distance>
    void Fill(const ShapeBox& box, float margin, const ShapeFill& fill, Distance&& distance);

    /// Composites `color` over every pixel of `area` with the coverage `coverage(px, py)` gives.
    template <typename Coverage> void Paint(const ShapeBox& area, const Color& color, Coverage&& coverage);

    Bitmap& _target;
};

} // namespace Engine
