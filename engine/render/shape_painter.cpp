#include "engine/render/shape_painter.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{

float RoundedRectDistance(const ShapeBox& box, float radius, float px, float py)
{
    const float hw = box.width * 0.5f;
    const float hh = box.height * 0.5f;
    const float qx = std::abs(px - (box.x + hw)) - (hw - radius);
    const float qy = std::abs(py - (box.y + hh)) - (hh - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float EllipseDistance(const ShapeBox& box, float px, float py)
{
    // Scaled circle distance: exact for circles and close enough at the edge of flat ellipses.
    const float rx = box.width * 0.5f;
    const float ry = box.height * 0.5f;
    const float nx = (px - (box.x + rx)) / rx;
    const float ny = (py - (box.y + ry)) / ry;
    return (std::sqrt(nx * nx + ny * ny) - 1.0f) * std::min(rx, ry);
}

float Smoothstep(float edge0, float edge1, float x)
{
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

template <typename Distance>
void ShapePainter::Fill(const ShapeBox& box, float margin, const ShapeFill& fill, Distance&& distance)
{
    const int x0 = std::max(0, static_cast<int>(std::floor(box.x - margin)));
    const int y0 = std::max(0, static_cast<int>(std::floor(box.y - margin)));
    const int x1 = std::min(_target.Width(), static_cast<int>(std::ceil(box.x + box.width + margin)));
    const int y1 = std::min(_target.Height(), static_cast<int>(std::ceil(box.y + box.height + margin)));
    for (int y = y0; y < y1; ++y)
    {
        const float py = static_cast<float>(y) + 0.5f;
        const float t = box.height > 0 ? std::clamp((py - box.y) / box.height, 0.0f, 1.0f) : 0.0f;
        const Color inner = Color::LerpUnclamped(fill.top, fill.bottom, t);
        for (int x = x0; x < x1; ++x)
        {
            const float d = distance(static_cast<float>(x) + 0.5f, py);
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage <= 0.0f)
            {
                continue;
            }
            Color c = inner;
            if (fill.borderWidth > 0.0f)
            {
                // Inside the border band the border colour wins, blended over one pixel at its inner edge.
                const float band = std::clamp(d + fill.borderWidth + 0.5f, 0.0f, 1.0f);
                c = Color::LerpUnclamped(inner, fill.border, band);
            }
            _target.BlendPixel(x, y, Color32::From(c), coverage);
        }
    }
}

template <typename Coverage>
void ShapePainter::Paint(const ShapeBox& area, const Color& color, Coverage&& coverage)
{
    const Color32 c = Color32::From(color.WithAlpha(1.0f));
    const int x0 = std::max(0, static_cast<int>(std::floor(area.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(area.y)));
    const int x1 = std::min(_target.Width(), static_cast<int>(std::ceil(area.x + area.width)));
    const int y1 = std::min(_target.Height(), static_cast<int>(std::ceil(area.y + area.height)));
    for (int y = y0; y < y1; ++y)
    {
        for (int x = x0; x < x1; ++x)
        {
            _target.BlendPixel(
                x, y, c, color.a * coverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
        }
    }
}

void ShapePainter::RoundedRect(const ShapeBox& box, float radius, const ShapeFill& fill)
{
    const float r = std::clamp(radius, 0.0f, std::min(box.width, box.height) * 0.5f);
    Fill(box, 1.0f, fill, [&](float px, float py) { return RoundedRectDistance(box, r, px, py); });
}

void ShapePainter::SoftShadow(const ShapeBox& box, float radius, float blur, const Color& color)
{
    const float r = std::clamp(radius, 0.0f, std::min(box.width, box.height) * 0.5f);
    const float b = std::max(blur, 0.5f);
    Paint({box.x - b, box.y - b, box.width + 2.0f * b, box.height + 2.0f * b}, color,
          [&](float px, float py) { return 1.0f - Smoothstep(-b, b, RoundedRectDistance(box, r, px, py)); });
}

void ShapePainter::Ellipse(const ShapeBox& box, const ShapeFill& fill)
{
    Fill(box, 1.0f, fill, [&](float px, float py) { return EllipseDistance(box, px, py); });
}

void ShapePainter::Ring(float cx, float cy, float radius, float thickness, const Color& color, float glow)
{
    const float mid = radius - thickness * 0.5f;
    const float half = thickness * 0.5f;
    const float reach = radius + glow + 1.0f;
    Paint({cx - reach, cy - reach, 2.0f * reach, 2.0f * reach}, color,
          [&](float px, float py)
          {
              const float d = std::abs(std::hypot(px - cx, py - cy) - mid) - half;
              const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
              return glow > 0.0f && d > 0.0f ? std::max(coverage, 0.5f * (1.0f - Smoothstep(0.0f, glow, d)))
                                             : coverage;
          });
}

void ShapePainter::Line(float x0, float y0, float x1, float y1, float thickness, const Color& color)
{
    const float half = thickness * 0.5f;
    const ShapeBox box{std::min(x0, x1) - half, std::min(y0, y1) - half, std::abs(x1 - x0) + thickness,
                       std::abs(y1 - y0) + thickness};
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    const float lengthSq = std::max(dx * dx + dy * dy, 1e-6f);
    Fill(box, 1.0f, {color, color},
         [&](float px, float py)
         {
             const float t = std::clamp(((px - x0) * dx + (py - y0) * dy) / lengthSq, 0.0f, 1.0f);
             return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy)) - half;
         });
}

void ShapePainter::RadialGlow(float cx, float cy, float radius, const Color& center)
{
    Paint({cx - radius, cy - radius, 2.0f * radius, 2.0f * radius}, center,
          [&](float px, float py)
          { return 1.0f - Smoothstep(0.0f, 1.0f, std::hypot(px - cx, py - cy) / radius); });
}

} // namespace Engine
