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
    if (_text.empty() || view.device == nullptr || view.texts == nullptr || _color.a <= 0.0f)
    {
        return;
    }
    const float wanted = _fontSize * GetTransform().LossyScale() * view.pixelsPerUnit;
    if (wanted < 1.0f)
    {
        return;
    }
    const int pixelSize =
        std::clamp(static_cast<int>(std::lround(wanted)), SMALLEST_DRAWN_SIZE, LARGEST_DRAWN_SIZE);
    TextRequest request;
    request.text = _text;
    request.style = {pixelSize, _bold};
    request.alignment = _alignment;
    request.outline =
        _outlineWidth > 0.0f
            ? std::max(1, static_cast<int>(std::lround(_outlineWidth * static_cast<float>(pixelSize))))
            : 0;
    const TextPicture& picture = view.texts->Get(request);
    const float scale = wanted / static_cast<float>(pixelSize);
    const Vector2 anchor = view.ToPixels(GetTransform().Position());
    const Vector2 topLeft{anchor.x - static_cast<float>(picture.width) * scale * HorizontalFactor(_alignment),
                          anchor.y - static_cast<float>(picture.height) * scale * VerticalFactor(_alignment)};
    DrawTextPicture(*view.device, picture, topLeft, scale, _color, _outlineColor);
}

} // namespace Engine
