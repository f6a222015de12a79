#include "engine/ui/label.h"

#include "engine/render/graphics.h"
#include "engine/render/text_cache.h"
#include "engine/render/text_drawing.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{

constexpr int SMALLEST_PIXEL_SIZE = 6;
constexpr int LARGEST_PIXEL_SIZE = 200;

int PixelSize(float size)
{
    return std::clamp(static_cast<int>(std::lround(size)), SMALLEST_PIXEL_SIZE, LARGEST_PIXEL_SIZE);
}

} // namespace

Vector2 Label::PreferredSize(float wrapWidth) const
{
    TextCache* texts = Graphics::Texts();
    if (texts == nullptr || Text().empty())
    {
        return {};
    }
    // Measured at the size itself: one pixel per UI unit.
    const TextRequest request =
        Style().Request(Text(), PixelSize(Style().fontSize), static_cast<int>(wrapWidth), 0);
    int w = 0;
    int h = 0;
    texts->Measure(request, w, h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool Label::FitsRect(float pixelsPerUnit) const
{
    TextCache* texts = Graphics::Texts();
    const auto* rect = GetSceneObject().GetComponent<RectTransform>();
    if (texts == nullptr || rect == nullptr || Text().empty())
    {
        return true;
    }
    const TextStyle& style = Style();
    const Vector2 size = rect->Size() * pixelsPerUnit;
    const int width = static_cast<int>(size.x + 0.5f);
    const int height = static_cast<int>(size.y + 0.5f);
    const int wrapWidth = style.wrap ? std::max(1, static_cast<int>(size.x)) : 0;
    TextRequest request = style.Request(Text(), PixelSize(style.fontSize * pixelsPerUnit), wrapWidth, 0);
    if (style.shrinkToFit)
    {
        request.style.pixelSize = FittedPixelSize(*texts, request, width, height);
    }
    int w = 0;
    int h = 0;
    texts->Measure(request, w, h);
    return w <= width && h <= height;
}

int Label::FittedPixelSize(TextCache& texts, const TextRequest& request, int width, int height) const
{
    if (_fit.text == request.text && _fit.pixelSize == request.style.pixelSize &&
        _fit.wrapWidth == request.wrapWidth && _fit.width == width && _fit.height == height)
    {
        return _fit.fitted;
    }
    TextRequest trial = request;
    const int smallest = std::max(SMALLEST_PIXEL_SIZE, request.style.pixelSize / 2);
    for (;;)
    {
        int w = 0;
        int h = 0;
        texts.Measure(trial, w, h);
        if (trial.style.pixelSize <= smallest || (w <= width && h <= height))
        {
            break;
        }
        trial.style.pixelSize = std::max(smallest, trial.style.pixelSize * 9 / 10);
    }
    _fit = {request.text, request.style.pixelSize, request.wrapWidth, width, height, trial.style.pixelSize};
    return _fit.fitted;
}

void Label::Draw(const UiDrawContext& context, const UiGeometry& geometry) const
{
    const TextStyle& style = Style();
    if (Text().empty() || context.device == nullptr || context.texts == nullptr)
    {
        return;
    }
    const Color color = DrawColor(context);
    if (color.a <= 0.0f)
    {
        return;
    }
    const int wrapWidth = style.wrap ? std::max(1, static_cast<int>(geometry.rect.width)) : 0;
    TextRequest request = style.Request(Text(), PixelSize(style.fontSize * geometry.scale), wrapWidth, 0);
    if (style.shrinkToFit)
    {
        request.style.pixelSize =
            FittedPixelSize(*context.texts, request, static_cast<int>(geometry.rect.width + 0.5f),
                            static_cast<int>(geometry.rect.height + 0.5f));
    }
    const int outline = OutlinePixels(style.outlineWidth, geometry.scale);
    request.outline = outline;
    const TextPicture& picture = context.texts->Get(request);
    // The glyph block (without its outline margin) is what gets aligned in the rectangle.
    const float glyphW = static_cast<float>(picture.width - 2 * outline);
    const float glyphH = static_cast<float>(picture.height - 2 * outline);
    const Vector2 topLeft{
        geometry.rect.x + (geometry.rect.width - glyphW) * HorizontalFactor(style.alignment) -
            static_cast<float>(outline),
        geometry.rect.y + (geometry.rect.height - glyphH) * VerticalFactor(style.alignment) -
            static_cast<float>(outline)};
    const Vector2 pivot{geometry.rect.x + geometry.pivot.x - topLeft.x,
                        geometry.rect.y + geometry.pivot.y - topLeft.y};
    DrawTextPicture(*context.device, picture, topLeft, 1.0f, color, style.outlineColor, geometry.angle,
                    pivot);
}

} // namespace Engine
