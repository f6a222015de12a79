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
}

} // namespace Content
