#pragma once

#include "engine/core/scene_object.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/sdl/sdl_graphics_device.h"
#include "engine/platform/sdl/sdl_text_rasterizer.h"
#include "engine/render/bitmap.h"
#include "engine/render/builtin_art.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/text_cache.h"
#include "engine/ui/event_system.h"
#include "engine/ui/frame_renderer.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_frame_steps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace Engine::Testing
{

/// A headless engine with a real offscreen SDL picture, the game's fonts and the built-in shapes,
/// as the game runs with `--headless --screenshot`.
class PresentationTest : public ::testing::Test
{
protected:
    static constexpr int WIDTH = 270;
    static constexpr int HEIGHT = 480;

    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Input::Reset();
        EventSystem::Reset();
        _platform = std::make_unique<HeadlessPlatform>();
        UiFrameSteps::Install();
        _device = std::make_unique<SdlGraphicsDevice>(WIDTH, HEIGHT);
        Screen::SetSize(WIDTH, HEIGHT);
        Graphics::Install(_device.get(), &Rasterizer());
        _atlas = Art().Build(1024);
        _atlas.Upload(*_device);
        Graphics::SetAtlas(&_atlas);
    }

    /// Fonts and shapes are the same for every test; they are made once.
    static SdlTextRasterizer& Rasterizer()
    {
        static SdlTextRasterizer rasterizer;
        return rasterizer;
    }
    static const SpriteAtlasBuilder& Art()
    {
        static const SpriteAtlasBuilder builder = []
        {
            SpriteAtlasBuilder art;
            AddBuiltinArt(art);
            return art;
        }();
        return builder;
    }

    void TearDown() override
    {
        _platform.reset();
        Graphics::Uninstall();
        _device.reset();
        Input::Reset();
        EventSystem::Reset();
    }

    /// Gives the output (and the screen) a new size.
    void ResizeOutput(int width, int height)
    {
        _device->Resize(width, height);
        Screen::SetSize(width, height);
    }

    void RunFrames(int count) { _platform->RunFrames(count); }

    /// Draws one frame and returns its pixels.
    Bitmap Draw()
    {
        RenderFrame(*_device, Graphics::Texts());
        return _device->ReadPixels();
    }

    /// A press and release at a screen point (pixels, origin bottom-left), one frame each.
    void Tap(Vector2 point)
    {
        Input::PushMouseButton(0, true, point);
        RunFrames(1);
        Input::PushMouseButton(0, false, point);
        RunFrames(1);
    }

    const Sprite* Builtin(std::string_view name) const { return _atlas.Find(name); }

    std::unique_ptr<HeadlessPlatform> _platform;
    std::unique_ptr<SdlGraphicsDevice> _device;
    /// Uploaded to each test's own device.
    SpriteAtlas _atlas;
};

/// Whether two colours are within `tolerance` per channel.
inline bool Near(Color32 a, Color32 b, int tolerance = 8)
{
    auto close = [&](int x, int y) { return std::abs(x - y) <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

} // namespace Engine::Testing
