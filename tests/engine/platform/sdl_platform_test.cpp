#include "engine/platform/sdl/sdl_graphics_device.h"
#include "engine/platform/sdl/sdl_surfaces.h"
#include "engine/platform/sdl/sdl_text_rasterizer.h"
#include "runtime/errors.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace Engine
{
namespace
{

Bitmap Quadrants()
{
    // Red top-left, green top-right, blue bottom-left, white bottom-right.
    Bitmap image(4, 4);
    for (int y = 0; y < 4; ++y)
    {
        for (int x = 0; x < 4; ++x)
        {
            const bool right = x >= 2;
            const bool bottom = y >= 2;
            image.At(x, y) = !bottom ? (right ? Color32{0, 255, 0, 255} : Color32{255, 0, 0, 255})
                                     : (right ? Color32{255, 255, 255, 255} : Color32{0, 0, 255, 255});
        }
    }
    return image;
}

/// Starts a black frame on a 40x40 `device` and returns a quad that draws the quadrants over all of it.
QuadDraw QuadrantsFillingFrame(SdlGraphicsDevice& device)
{
    QuadDraw quad;
    quad.texture = device.CreateTexture(Quadrants());
    device.BeginFrame(Color::Black());
    quad.source = {0, 0, 4, 4};
    quad.target = {0, 0, 40, 40};
    return quad;
}

struct FlipCase
{
    bool flipX;
    bool flipY;
    Color32 topLeft;
};

class OffscreenFlipTest : public ::testing::TestWithParam<FlipCase>
{
};

TEST_P(OffscreenFlipTest, QuadsAreDrawnMirroredAsAskedFromTheirOwnPartOfTheTexture)
{
    // The quadrants sit on the right of a yellow picture, as a sprite does on an atlas page; a mirrored
    // draw must show the quadrants alone, before and after the output changes size.
    Bitmap page(9, 4, {255, 255, 0, 255});
    page.CopyImage(Quadrants(), 5, 0);
    SdlGraphicsDevice device(40, 40);
    QuadDraw quad;
    quad.texture = device.CreateTexture(page);
    quad.source = {5, 0, 4, 4};
    quad.flipX = GetParam().flipX;
    quad.flipY = GetParam().flipY;
    for (const int size : {40, 24})
    {
        device.Resize(size, size);
        device.BeginFrame(Color::Black());
        quad.target = {0, 0, static_cast<float>(size), static_cast<float>(size)};
        device.DrawQuad(quad);
        const Bitmap frame = device.ReadPixels();
        EXPECT_EQ(frame.At(2, 2), GetParam().topLeft) << size;
        for (int y = 0; y < size; y += 3)
        {
            for (int x = 0; x < size; x += 3)
            {
                ASSERT_NE(frame.At(x, y), (Color32{255, 255, 0, 255})) << x << "," << y << " at " << size;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Flips, OffscreenFlipTest,
                         ::testing::Values(FlipCase{false, false, {255, 0, 0, 255}},
                                           FlipCase{true, false, {0, 255, 0, 255}},
                                           FlipCase{false, true, {0, 0, 255, 255}},
                                           FlipCase{true, true, {255, 255, 255, 255}}));

TEST(OffscreenDeviceTest, TintAndHalfTurnReachThePixels)
{
    SdlGraphicsDevice device(40, 40);
    QuadDraw quad = QuadrantsFillingFrame(device);
    quad.angle = 180.0f;
    quad.pivotX = 20.0f;
    quad.pivotY = 20.0f;
    quad.tint = {255, 255, 255, 128};
    device.DrawQuad(quad);
    const Bitmap frame = device.ReadPixels();
    // Turned half way round, the white corner is at the top-left, at half strength over black.
    const Color32 corner = frame.At(8, 8);
    EXPECT_NEAR(corner.r, 128, 3);
    EXPECT_NEAR(corner.b, 128, 3);
}

TEST(OffscreenDeviceTest, ResizingKeepsTexturesAndClipLimitsDrawing)
{
    SdlGraphicsDevice device(10, 10);
    const TextureId texture = device.CreateTexture(Bitmap(2, 2, {0, 255, 0, 255}));
    device.Resize(30, 20);
    EXPECT_EQ(device.Width(), 30);
    EXPECT_EQ(device.Height(), 20);
    device.BeginFrame(Color::Black());
    device.SetClip(PixelRect{0, 0, 15, 20});
    QuadDraw quad;
    quad.texture = texture;
    quad.source = {0, 0, 2, 2};
    quad.target = {0, 0, 30, 20};
    device.DrawQuad(quad);
    const Bitmap frame = device.ReadPixels();
    EXPECT_EQ(frame.At(5, 5), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(frame.At(25, 5), (Color32{0, 0, 0, 255}));
}

TEST(PngTest, APictureSurvivesTheTripThroughAFile)
{
    const std::string path =
        (std::filesystem::temp_directory_path() / ("tarn-png-" + std::to_string(::getpid()) + ".png"))
            .string();
    ASSERT_EQ(SavePng(Quadrants(), path), "");
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    const Bitmap back = ImageFromSurface(loaded);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(path);
    EXPECT_EQ(back.Width(), 4);
    EXPECT_EQ(back.At(3, 3), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(back.At(0, 3), (Color32{0, 0, 255, 255}));
    EXPECT_NE(SavePng(Quadrants(), "/no/such/folder/x.png"), "");
}

TEST(TextRasterizerTest, AMissingFontNamesThePackageToInstall)
{
    FontFiles files;
    files.chinese = {"/no/such/font.ttc", "fonts-wqy-microhei"};
    try
    {
        SdlTextRasterizer rasterizer(files);
        FAIL() << "a missing font was accepted";
    }
    catch (const Runtime::InvalidOperationException& e)
    {
        EXPECT_NE(e.Message().find("/no/such/font.ttc"), std::string::npos);
        EXPECT_NE(e.Message().find("fonts-wqy-microhei"), std::string::npos);
    }
}

TEST(TextRasterizerTest, ChineseAndEmojiHaveGlyphsAndLinesShareOneHeight)
{
    SdlTextRasterizer rasterizer;
    const FontStyle style{32, false};
    const Bitmap latin = rasterizer.RenderLine("Tarn", style, 0);
    const Bitmap chinese = rasterizer.RenderLine("召唤", style, 0);
    EXPECT_EQ(latin.Height(), chinese.Height());
    EXPECT_EQ(chinese.Width(), rasterizer.MeasureWidth("召唤", style));
    // Real glyphs, not empty boxes: Chinese characters are about as wide as they are tall.
    EXPECT_GT(chinese.OpaqueBounds().width, 40);
    const Bitmap outlined = rasterizer.RenderLine("Tarn", style, 2);
    EXPECT_EQ(outlined.Width(), latin.Width() + 4);
    const Bitmap skull = rasterizer.RenderEmoji("\xF0\x9F\x92\x80");
    EXPECT_GT(skull.OpaqueBounds().width, 80);
    const Color32 middle = skull.At(skull.Width() / 2, skull.Height() / 3);
    EXPECT_EQ(middle.a, 255);
    EXPECT_TRUE(rasterizer.RenderEmoji("A").Empty());
}

} // namespace
} // namespace Engine
