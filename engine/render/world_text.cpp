#include "engine/render/world_text.h"

#include "engine/core/transform.h"
#include "engine/render/text_drawing.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{

/// Text is drawn at most this many pixels tall and enlarged beyond it.
constexpr int LARGEST_DRAWN_SIZE = 160;
constexpr int SMALLEST_DRAWN_SIZE = 6;

} // namespace

void WorldText::Draw(const WorldView& view) const
{
    const TextStyle& style = Style();
    if (Text().empty() || view.device == nullptr || view.texts == nullptr || style.color.a <= 0.0f)
    {
        return;
    }
    const float wanted = style.fontSize * GetTransform().LossyScale() * view.pixelsPerUnit;
    if (wanted < 1.0f)
    {
        return;
    }
    const int pixelSize =
        std::clamp(static_cast<int>(std::lround(wanted)), SMALLEST_DRAWN_SIZE, LARGEST_DRAWN_SIZE);
    const TextPicture& picture = view.texts->Get(style.Request(
        Text(), pixelSize, 0, OutlinePixels(style.outlineWidth, static_cast<float>(pixelSize))));
    const float scale = wanted / static_cast<float>(pixelSize);
    const Vector2 anchor = view.ToPixels(GetTransform().Position());
    const Vector2 topLeft{
        anchor.x - static_cast<float>(picture.width) * scale * HorizontalFactor(style.alignment),
        anchor.y - static_cast<float>(picture.height) * scale * VerticalFactor(style.alignment)};
    DrawTextPicture(*view.device, picture, topLeft, scale, style.color, style.outlineColor);
}

} // namespace Engine
