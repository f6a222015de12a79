#include "engine/render/sprite_atlas.h"
#include "game/content/art/battlefield_art.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace GameTests
{
namespace
{

using Content::BattlefieldSprites::AOE_RING;
using Content::BattlefieldSprites::DIRT;
using Content::BattlefieldSprites::GLOW;
using Content::BattlefieldSprites::GRASS;
using Content::BattlefieldSprites::UNIT_SHADOW;

/// The full-size picture of sprite `name` in `atlas`.
Engine::Bitmap Picture(const Engine::SpriteAtlas& atlas, std::string_view name)
{
    const Engine::SpriteLevel& level = atlas.Find(name)->Levels()[0];
    return atlas.Pages()[static_cast<size_t>(level.page)].Cropped(level.rect);
}

/// Mean difference per channel between columns `a` and `b` (wrapped) of `image`.
double ColumnDifference(const Engine::Bitmap& image, int a, int b)
{
    double total = 0.0;
    for (int y = 0; y < image.Height(); ++y)
    {
        const Engine::Color32 p = image.At(a, y);
        const Engine::Color32 q = image.At(b % image.Width(), y);
        total += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    }
    return total / (3.0 * image.Height());
}

class BattlefieldArtTest : public ::testing::Test
{
protected:
    static const Engine::SpriteAtlas& Atlas()
    {
        static const Engine::SpriteAtlas atlas = []
        {
            Engine::SpriteAtlasBuilder builder;
            Content::AddBattlefieldArt(builder);
            return builder.Build();
        }();
        return atlas;
    }
};

TEST_F(BattlefieldArtTest, EveryShapeIsMadeWithVisiblePixels)
{
    for (std::string_view name : {UNIT_SHADOW, AOE_RING, GLOW, GRASS, DIRT})
    {
        ASSERT_NE(Atlas().Find(name), nullptr) << name;
        EXPECT_FALSE(Picture(Atlas(), name).OpaqueBounds().Empty()) << name;
    }
}

TEST_F(BattlefieldArtTest, GroundTilesAreOpaqueAndMeetThemselvesWithoutASeam)
{
    for (std::string_view name : {GRASS, DIRT})
    {
        const Engine::Bitmap tile = Picture(Atlas(), name);
        const int last = tile.Width() - 1;
        for (int y = 0; y < tile.Height(); y += 17)
        {
            ASSERT_EQ(tile.At(0, y).a, 255) << name;
            ASSERT_EQ(tile.At(last, y).a, 255) << name;
        }
        // Across the wrap the picture changes no more than between neighbouring columns inside it.
        double inside = 0.0;
        for (int x = 0; x < last; ++x)
        {
            inside += ColumnDifference(tile, x, x + 1);
        }
        inside /= last;
        EXPECT_LT(ColumnDifference(tile, last, last + 1), 2.0 * inside) << name;
    }
}

} // namespace
} // namespace GameTests
