#include "engine/render/builtin_art.h"

#include "engine/render/shape_painter.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/text_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine
{
namespace
{

Color Grey(float v, float a = 1.0f)
{
    return {v, v, v, a};
}

SpriteSettings Sliced(float border)
{
    SpriteSettings settings;
    settings.border = {border, border, border, border};
    return settings;
}

Bitmap Panel()
{
    Bitmap image(96, 96);
    ShapePainter(image).RoundedRect({0, 0, 96, 96}, 26, {Grey(1.0f), Grey(0.86f), 4.0f, Grey(0.72f)});
    return image;
}

Bitmap PanelShadow()
{
    Bitmap image(128, 128);
    ShapePainter(image).SoftShadow({24, 24, 80, 80}, 26, 16, Grey(0.0f, 0.5f));
    return image;
}

Bitmap ButtonFace()
{
    // A raised key: a darker lip below the face, and a soft shine on the face's upper half.
    Bitmap image(96, 108);
    ShapePainter painter(image);
    painter.RoundedRect({0, 10, 96, 98}, 28, {Grey(0.62f), Grey(0.55f)});
    painter.RoundedRect({0, 0, 96, 96}, 28, {Grey(1.0f), Grey(0.84f), 3.0f, Grey(0.92f)});
    painter.RoundedRect({10, 6, 76, 40}, 18, {Grey(1.0f, 0.35f), Grey(1.0f, 0.0f)});
    return image;
}

Bitmap Pill(bool framed)
{
    Bitmap image(64, 36);
    ShapePainter painter(image);
    if (framed)
    {
        painter.RoundedRect({0, 0, 64, 36}, 18, {Grey(0.42f), Grey(0.55f), 4.0f, Grey(0.15f)});
    }
    else
    {
        painter.RoundedRect({0, 0, 64, 36}, 18, {Grey(1.0f), Grey(0.82f)});
        painter.RoundedRect({8, 4, 48, 12}, 6, {Grey(1.0f, 0.45f), Grey(1.0f, 0.1f)});
    }
    return image;
}

Bitmap Circle()
{
    Bitmap image(128, 128);
    ShapePainter(image).Ellipse({0, 0, 128, 128}, {});
    return image;
}

Bitmap Ring()
{
    Bitmap image(128, 128);
    ShapePainter(image).Ring(64, 64, 63, 10, Color::White());
    return image;
}

Bitmap Knob()
{
    Bitmap image(72, 72);
    ShapePainter painter(image);
    painter.SoftShadow({8, 12, 56, 56}, 28, 6, Grey(0.0f, 0.45f));
    painter.Ellipse({8, 6, 56, 56}, {Grey(1.0f), Grey(0.85f), 3.0f, Grey(0.6f)});
    return image;
}

Bitmap Check()
{
    Bitmap image(64, 64);
    ShapePainter(image).Line(12, 34, 27, 49, 10, Color::White());
    ShapePainter(image).Line(27, 49, 53, 17, 10, Color::White());
    return image;
}

Bitmap Gradient()
{
    Bitmap image(8, 256);
    ShapePainter(image).RoundedRect({0, 0, 8, 256}, 0, {Grey(1.0f), Grey(0.55f)});
    return image;
}

Bitmap Vignette()
{
    Bitmap image(256, 256);
    for (int y = 0; y < 256; ++y)
    {
        for (int x = 0; x < 256; ++x)
        {
            const float dx = (static_cast<float>(x) + 0.5f - 128.0f) / 128.0f;
            const float dy = (static_cast<float>(y) + 0.5f - 128.0f) / 128.0f;
            const float d = std::clamp((std::sqrt(dx * dx + dy * dy) - 0.55f) / 0.9f, 0.0f, 1.0f);
            image.At(x, y) = {0, 0, 0, static_cast<std::uint8_t>(d * d * 200.0f)};
        }
    }
    return image;
}

} // namespace

void AddBuiltinArt(SpriteAtlasBuilder& builder)
{
    SpriteSettings plain;
    plain.mipmaps = false;
    builder.Add(std::string(BuiltinSprites::WHITE), Bitmap(8, 8, {255, 255, 255, 255}), plain);
    builder.Add(std::string(BuiltinSprites::PANEL), Panel(), Sliced(30));
    builder.Add(std::string(BuiltinSprites::PANEL_SHADOW), PanelShadow(), Sliced(52));
    SpriteSettings button = Sliced(30);
    button.border.top = 42;
    builder.Add(std::string(BuiltinSprites::BUTTON), ButtonFace(), button);
    builder.Add(std::string(BuiltinSprites::PILL), Pill(false), Sliced(17));
    builder.Add(std::string(BuiltinSprites::PILL_FRAME), Pill(true), Sliced(17));
    builder.Add(std::string(BuiltinSprites::CIRCLE), Circle());
    builder.Add(std::string(BuiltinSprites::RING), Ring());
    builder.Add(std::string(BuiltinSprites::KNOB), Knob());
    builder.Add(std::string(BuiltinSprites::CHECK), Check());
    builder.Add(std::string(BuiltinSprites::GRADIENT), Gradient(), plain);
    builder.Add(std::string(BuiltinSprites::VIGNETTE), Vignette());
}

std::string EmojiSpriteName(std::string_view utf8)
{
    return "emoji/" + std::string(utf8);
}

bool AddEmojiSprite(SpriteAtlasBuilder& builder, ITextRasterizer& rasterizer, std::string_view name,
                    std::string_view utf8, int size, const SpriteSettings& settings)
{
    const Bitmap glyph = rasterizer.RenderEmoji(utf8);
    const PixelRect bounds = glyph.OpaqueBounds();
    if (bounds.Empty())
    {
        return false;
    }
    const Bitmap visible = glyph.Cropped(bounds);
    const float scale = static_cast<float>(size) / static_cast<float>(std::max(bounds.width, bounds.height));
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(bounds.width) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(bounds.height) * scale)));
    builder.Add(std::string(name), visible.Resized(w, h), settings);
    return true;
}

} // namespace Engine
