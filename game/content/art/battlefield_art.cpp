#include "game/content/art/battlefield_art.h"

#include "engine/render/color32.h"
#include "engine/render/shape_painter.h"
#include "engine/render/sprite_atlas.h"
#include "runtime/random.h"

#include <string>

namespace Content
{
namespace
{

Engine::Bitmap UnitShadow()
{
    // A round falloff squashed into an ellipse.
    Engine::Bitmap round(128, 128);
    Engine::ShapePainter(round).RadialGlow(64, 64, 64, Engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
    return round.Resized(128, 48);
}

Engine::Bitmap AoeRing()
{
    // A 12-pixel band with a 10-pixel glow on both sides, touching the picture's edge.
    constexpr float THICKNESS = 12.0f;
    constexpr float GLOW = 10.0f;
    Engine::Bitmap image(128, 128);
    Engine::ShapePainter(image).Ring(64, 64, 64 - GLOW - 1, THICKNESS, Engine::Color::White(), GLOW);
    return image;
}

Engine::Bitmap Glow()
{
    Engine::Bitmap image(128, 128);
    Engine::ShapePainter(image).RadialGlow(64, 64, 64, Engine::Color(1.0f, 1.0f, 1.0f, 0.9f));
    return image;
}

/// A seamless ground tile: a base colour with speckles and short strokes, all wrapped at the edges.
Engine::Bitmap GroundTile(const Engine::Color& base, const Engine::Color& dark, const Engine::Color& light,
                          uint64_t seed, int strokes)
{
    constexpr int SIZE = 256;
    constexpr float EXTENT = static_cast<float>(SIZE);
    Engine::Bitmap image(SIZE, SIZE, Engine::Color32::From(base));
    Runtime::Random random(seed);
    Engine::ShapePainter painter(image);
    auto wrapped = [&](auto&& paint)
    {
        for (int oy = -SIZE; oy <= SIZE; oy += SIZE)
        {
            for (int ox = -SIZE; ox <= SIZE; ox += SIZE)
            {
                paint(static_cast<float>(ox), static_cast<float>(oy));
            }
        }
    };
    for (int i = 0; i < 90; ++i)
    {
        const float x = random.Range(0.0f, EXTENT);
        const float y = random.Range(0.0f, EXTENT);
        const float r = random.Range(10.0f, 34.0f);
        const Engine::Color tone = Engine::Color::LerpUnclamped(dark, light, random.Value()).WithAlpha(0.18f);
        wrapped([&](float ox, float oy) { painter.RadialGlow(x + ox, y + oy, r, tone); });
    }
    for (int i = 0; i < strokes; ++i)
    {
        const float x = random.Range(0.0f, EXTENT);
        const float y = random.Range(0.0f, EXTENT);
        const float len = random.Range(5.0f, 11.0f);
        const float lean = random.Range(-4.0f, 4.0f);
        const Engine::Color tone = (random.Value() < 0.5f ? dark : light).WithAlpha(0.55f);
        wrapped([&](float ox, float oy)
                { painter.Line(x + ox, y + oy, x + ox + lean, y + oy - len, 2.0f, tone); });
    }
    return image;
}

/// An arrow flying right: a wooden shaft and a steel head, both outlined dark so that they read on
/// grass, and red fletching at the tail.
Engine::Bitmap Arrow()
{
    using Engine::ColorFromHex;
    constexpr float MID = 20.0f;
    Engine::Bitmap image(160, 40);
    Engine::ShapePainter painter(image);
    const Engine::Color outline = ColorFromHex(0x2A1A0C).WithAlpha(0.9f);
    const Engine::Color feather = ColorFromHex(0xD8433A);
    for (const float tail : {6.0f, 18.0f})
    {
        painter.Line(tail, MID - 12.0f, tail + 22.0f, MID - 2.0f, 5.0f, feather);
        painter.Line(tail, MID + 12.0f, tail + 22.0f, MID + 2.0f, 5.0f, feather);
    }
    painter.Line(14.0f, MID, 130.0f, MID, 8.0f, outline);
    painter.Line(14.0f, MID, 130.0f, MID, 4.0f, ColorFromHex(0xB07B45));
    painter.Line(122.0f, MID - 11.0f, 156.0f, MID, 4.0f, outline);
    painter.Line(122.0f, MID + 11.0f, 156.0f, MID, 4.0f, outline);
    // The head, filled with strokes from its base to its tip.
    for (float y = -10.0f; y <= 10.0f; y += 1.0f)
    {
        painter.Line(123.0f, MID + y, 155.0f, MID, 2.0f, ColorFromHex(0xCFD6DE));
    }
    return image;
}

/// A round shot flying right with its trail fading out behind it: `ball` is its gradient and border,
/// `glow` the light around it (clear for none).
Engine::Bitmap Shot(float radius, const Engine::ShapeFill& ball, const Engine::Color& glow,
                    const Engine::Color& trail)
{
    constexpr float CX = 92.0f;
    constexpr float CY = 32.0f;
    constexpr int STEPS = 28;
    constexpr float TRAIL_LENGTH = 78.0f;
    Engine::Bitmap image(128, 64);
    Engine::ShapePainter painter(image);
    for (int i = STEPS; i >= 1; --i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(STEPS);
        painter.RadialGlow(CX - t * TRAIL_LENGTH, CY, radius * (1.0f - 0.55f * t),
                           trail.WithAlpha(trail.a * (1.0f - t)));
    }
    if (glow.a > 0.0f)
    {
        painter.RadialGlow(CX, CY, radius * 1.6f, glow);
    }
    painter.Ellipse({CX - radius, CY - radius, radius * 2.0f, radius * 2.0f}, ball);
    painter.RadialGlow(CX - radius * 0.35f, CY - radius * 0.35f, radius * 0.5f,
                       Engine::Color(1.0f, 1.0f, 1.0f, 0.55f));
    return image;
}

} // namespace

void AddBattlefieldArt(Engine::SpriteAtlasBuilder& builder)
{
    using Engine::ColorFromHex;
    Engine::SpriteSettings plain;
    plain.mipmaps = false;
    builder.Add(std::string(BattlefieldSprites::UNIT_SHADOW), UnitShadow());
    builder.Add(std::string(BattlefieldSprites::AOE_RING), AoeRing());
    builder.Add(std::string(BattlefieldSprites::GLOW), Glow());
    builder.Add(std::string(BattlefieldSprites::GRASS),
                GroundTile(ColorFromHex(0x5DA34A), ColorFromHex(0x3E7C35), ColorFromHex(0x8CCB5E), 11, 520),
                plain);
    builder.Add(std::string(BattlefieldSprites::DIRT),
                GroundTile(ColorFromHex(0xB08A5A), ColorFromHex(0x8A6840), ColorFromHex(0xD2B07E), 23, 160),
                plain);
    builder.Add(std::string(BattlefieldSprites::ARROW), Arrow());
    builder.Add(std::string(BattlefieldSprites::SHOT),
                Shot(22.0f, {ColorFromHex(0x73737D), ColorFromHex(0x1E1E24), 2.0f, ColorFromHex(0x0A0A0E)},
                     Engine::Color::Clear(), Engine::Color(0.86f, 0.86f, 0.84f, 0.5f)));
    builder.Add(std::string(BattlefieldSprites::FIREBALL),
                Shot(15.0f, {ColorFromHex(0xFFF4B0), ColorFromHex(0xFF7A1A)},
                     Engine::Color(1.0f, 0.55f, 0.1f, 0.8f), Engine::Color(1.0f, 0.35f, 0.05f, 0.85f)));
    builder.Add(std::string(BattlefieldSprites::BOLT),
                Shot(14.0f, {ColorFromHex(0xF4EAFF), ColorFromHex(0x9A5CFF)},
                     Engine::Color(0.7f, 0.45f, 1.0f, 0.8f), Engine::Color(0.62f, 0.42f, 1.0f, 0.8f)));
}

} // namespace Content
