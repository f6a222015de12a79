#include "engine/platform/sdl/sdl_graphics_device.h"
#include "engine/render/atlas_packer.h"
#include "engine/render/bitmap.h"
#include "engine/render/builtin_art.h"
#include "engine/render/shape_painter.h"
#include "engine/render/sprite_atlas.h"
#include "runtime/errors.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Engine
{
namespace
{

TEST(BitmapTest, ShrinkingKeepsTheColourOfEdgesAgainstTransparency)
{
    // A red square on transparent pixels: a straight average would darken the edge towards black.
    Bitmap image(8, 8);
    for (int y = 2; y < 6; ++y)
    {
        for (int x = 2; x < 6; ++x)
        {
            image.At(x, y) = {255, 0, 0, 255};
        }
    }
    const Bitmap small = image.Resized(4, 4);
    EXPECT_EQ(small.At(1, 1), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(small.At(0, 0).a, 0);
    const Bitmap half = image.Resized(3, 3);
    EXPECT_EQ(half.At(0, 0).r, 255);
    EXPECT_GT(half.At(0, 0).a, 0);
    EXPECT_LT(half.At(0, 0).a, 255);
}

TEST(BitmapTest, OpaqueBoundsAndFlipsFindAndMirrorThePixels)
{
    Bitmap image(10, 6);
    image.At(7, 1) = {1, 2, 3, 255};
    image.At(3, 4) = {4, 5, 6, 255};
    EXPECT_EQ(image.OpaqueBounds(), (PixelRect{3, 1, 5, 4}));
    EXPECT_EQ(Bitmap(4, 4).OpaqueBounds(), PixelRect{});
    const Bitmap mirrored = image.Flipped(true, true);
    EXPECT_EQ(mirrored.At(2, 4), (Color32{1, 2, 3, 255}));
    EXPECT_EQ(mirrored.At(6, 1), (Color32{4, 5, 6, 255}));
}

TEST(ShapePainterTest, RoundedRectanglesFillTheirBodyAndLeaveTheirCornersClear)
{
    Bitmap image(40, 40);
    ShapePainter(image).RoundedRect({0, 0, 40, 40}, 12, {Color::White(), Color::White(), 3, Color::Red()});
    EXPECT_EQ(image.At(20, 20), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(image.At(0, 0).a, 0);
    EXPECT_EQ(image.At(20, 1), (Color32{255, 0, 0, 255}));
    // The edge of the curve is partly covered, not stair-stepped.
    const int edge = image.At(3, 3).a;
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255);
}

TEST(ShapePainterTest, ARingIsHollow)
{
    Bitmap image(64, 64);
    ShapePainter(image).Ring(32, 32, 30, 6, Color::White());
    EXPECT_EQ(image.At(32, 32).a, 0);
    EXPECT_EQ(image.At(32, 4).a, 255);
    EXPECT_EQ(image.At(0, 0).a, 0);
}

TEST(AtlasPackerTest, PlacesEveryRectangleOnAPageWithoutOverlapsAndTheSameWayEachTime)
{
    std::vector<PixelRect> sizes;
    for (int i = 0; i < 60; ++i)
    {
        sizes.push_back({0, 0, 20 + (i * 37) % 90, 10 + (i * 53) % 70});
    }
    sizes.push_back({0, 0, 300, 40});
    AtlasPacker packer(256, 2);
    const auto places = packer.Pack(sizes);
    ASSERT_EQ(places.size(), sizes.size());
    for (size_t i = 0; i < places.size(); ++i)
    {
        const PixelRect& a = places[i].rect;
        const PixelRect& page = packer.Pages()[static_cast<size_t>(places[i].page)];
        EXPECT_EQ(a.width, sizes[i].width);
        EXPECT_GE(a.x, 0);
        EXPECT_LE(a.x + a.width, page.width);
        EXPECT_LE(a.y + a.height, page.height);
        for (size_t j = i + 1; j < places.size(); ++j)
        {
            const PixelRect& b = places[j].rect;
            const bool apart = places[i].page != places[j].page || a.x + a.width <= b.x ||
                               b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << i << " overlaps " << j;
        }
    }
    AtlasPacker again(256, 2);
    const auto replay = again.Pack(sizes);
    for (size_t i = 0; i < places.size(); ++i)
    {
        EXPECT_EQ(replay[i].rect, places[i].rect);
    }
}

TEST(AtlasPackerTest, PagesShrinkToThePowerOfTwoThatHoldsWhatIsOnThem)
{
    // Two 100 × 30 pictures and their padding fill 206 × 34 pixels of a 1024 page.
    AtlasPacker packer(1024, 2);
    packer.Pack({{0, 0, 100, 30}, {0, 0, 100, 30}});
    ASSERT_EQ(packer.Pages().size(), 1u);
    EXPECT_EQ(packer.Pages()[0].width, 256);
    EXPECT_EQ(packer.Pages()[0].height, 64);
    // A full page keeps its size, and an oversized picture keeps a page of its own size.
    packer.Pack({{0, 0, 1000, 1000}, {0, 0, 1500, 20}});
    ASSERT_EQ(packer.Pages().size(), 2u);
    EXPECT_EQ(packer.Pages()[0].width, 1024);
    EXPECT_EQ(packer.Pages()[0].height, 1024);
    EXPECT_EQ(packer.Pages()[1].width, 1504);
}

TEST(SpriteAtlasTest, SpritesKeepTheirPicturesAndShrunkCopiesForSmallDrawing)
{
    SpriteAtlasBuilder builder;
    Bitmap square(64, 32, {10, 200, 30, 255});
    SpriteSettings settings;
    settings.border = {8, 8, 8, 8};
    builder.Add("square", square, settings);
    builder.Add("dot", Bitmap(4, 4, {1, 1, 1, 255}));
    const SpriteAtlas atlas = builder.Build(256);

    const Sprite* sprite = atlas.Find("square");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Width(), 64);
    EXPECT_EQ(sprite->Border().left, 8.0f);
    // 64 × 32, 32 × 16, 16 × 8: copies stop before the short side drops under 8 pixels.
    ASSERT_EQ(sprite->Levels().size(), 3u);
    EXPECT_EQ(sprite->Levels()[2].rect.width, 16);
    EXPECT_EQ(&sprite->LevelFor(1.0f), &sprite->Levels()[0]);
    EXPECT_EQ(&sprite->LevelFor(0.5f), &sprite->Levels()[1]);
    EXPECT_EQ(&sprite->LevelFor(0.3f), &sprite->Levels()[1]);
    EXPECT_EQ(&sprite->LevelFor(0.01f), &sprite->Levels()[2]);
    const SpriteLevel& full = sprite->Levels()[0];
    EXPECT_EQ(atlas.Pages()[static_cast<size_t>(full.page)].At(full.rect.x + 5, full.rect.y + 5),
              (Color32{10, 200, 30, 255}));
    EXPECT_EQ(atlas.Find("dot")->Levels().size(), 1u);
    EXPECT_EQ(atlas.Find("missing"), nullptr);
}

TEST(SpriteAtlasTest, ShrunkCopiesPackedOnLaterPagesMatchThePictureShrunkDirectly)
{
    // A gradient, so that a shrunk copy taken from the wrong place or the wrong size shows.
    Bitmap gradient(120, 100);
    for (int y = 0; y < gradient.Height(); ++y)
    {
        for (int x = 0; x < gradient.Width(); ++x)
        {
            gradient.At(x, y) = {static_cast<uint8_t>(x * 2), static_cast<uint8_t>(y * 2), 90, 255};
        }
    }
    SpriteSettings settings;
    settings.mipmaps = true;
    SpriteAtlasBuilder builder;
    builder.Add("gradient", gradient, settings);
    builder.Add("wide", Bitmap(120, 110, {5, 5, 5, 255}));
    // Pages of 128 pixels hold one large picture each, so the shrunk copies land on a later page.
    const SpriteAtlas copied = builder.Build(128);
    const SpriteAtlas consumed = std::move(builder).Build(128);

    EXPECT_FALSE(builder.Contains("gradient")) << "a consuming build leaves the builder empty";
    const auto& levels = consumed.Find("gradient")->Levels();
    ASSERT_EQ(levels.size(), 4u);
    EXPECT_GT(levels[1].page, levels[0].page);
    for (size_t i = 0; i < levels.size(); ++i)
    {
        const SpriteLevel& level = levels[i];
        const Bitmap expected = i == 0 ? gradient : gradient.Resized(level.rect.width, level.rect.height);
        EXPECT_EQ(consumed.Pages()[static_cast<size_t>(level.page)].Cropped(level.rect).Pixels(),
                  expected.Pixels())
            << "level " << i;
        EXPECT_EQ(copied.Pages()[static_cast<size_t>(level.page)].Cropped(level.rect).Pixels(),
                  expected.Pixels())
            << "level " << i;
    }
}

/// The centre pixel of an 8 x 8 picture filled with `level`.
Color32 DrawnCentre(SdlGraphicsDevice& device, const SpriteLevel& level)
{
    device.BeginFrame(Color::Black());
    QuadDraw quad;
    quad.texture = level.texture;
    quad.source = level.rect;
    quad.target = {0, 0, 8, 8};
    device.DrawQuad(quad);
    return device.ReadPixels().At(4, 4);
}

TEST(SpriteAtlasTest, UploadingHandsThePagesToTheDevice)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SpriteAtlasBuilder builder;
    builder.Add("square", Bitmap(64, 32, {10, 200, 30, 255}));
    SpriteAtlas atlas = builder.Build(256);
    SdlGraphicsDevice device(8, 8);
    atlas.Upload(device);
    // The texture holds the only copy of the pixels.
    EXPECT_TRUE(atlas.Pages().empty());
    EXPECT_EQ(DrawnCentre(device, atlas.Find("square")->Levels()[0]), (Color32{10, 200, 30, 255}));
    // Its pages are gone, so another device cannot be given them.
    SdlGraphicsDevice other(8, 8);
    EXPECT_THROW(atlas.Upload(other), Runtime::InvalidOperationException);
}

TEST(SpriteAtlasTest, AnAtlasThatKeepsItsPagesIsUploadedToEveryDevice)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SpriteAtlasBuilder builder;
    builder.Add("square", Bitmap(64, 32, {10, 200, 30, 255}));
    SpriteAtlas atlas = builder.Build(256);
    for (int device = 0; device < 2; ++device)
    {
        SdlGraphicsDevice picture(8, 8);
        atlas.Upload(picture, true);
        ASSERT_FALSE(atlas.Pages().empty());
        EXPECT_EQ(DrawnCentre(picture, atlas.Find("square")->Levels()[0]), (Color32{10, 200, 30, 255}))
            << "device " << device;
    }
}

TEST(BuiltinArtTest, EveryUiShapeIsMadeAndTheNineSlicedOnesHaveMargins)
{
    SpriteAtlasBuilder builder;
    AddBuiltinArt(builder);
    const SpriteAtlas atlas = builder.Build();
    for (std::string_view name :
         {BuiltinSprites::WHITE, BuiltinSprites::PANEL, BuiltinSprites::PANEL_SHADOW, BuiltinSprites::BUTTON,
          BuiltinSprites::PILL, BuiltinSprites::PILL_FRAME, BuiltinSprites::CIRCLE, BuiltinSprites::RING,
          BuiltinSprites::KNOB, BuiltinSprites::CHECK, BuiltinSprites::GRADIENT, BuiltinSprites::VIGNETTE})
    {
        const Sprite* sprite = atlas.Find(name);
        ASSERT_NE(sprite, nullptr) << name;
        const SpriteLevel& level = sprite->Levels()[0];
        EXPECT_FALSE(
            atlas.Pages()[static_cast<size_t>(level.page)].Cropped(level.rect).OpaqueBounds().Empty())
            << name;
    }
    for (std::string_view name : {BuiltinSprites::PANEL, BuiltinSprites::BUTTON, BuiltinSprites::PILL})
    {
        EXPECT_FALSE(atlas.Find(name)->Border().IsZero()) << name;
    }
}

} // namespace
} // namespace Engine
