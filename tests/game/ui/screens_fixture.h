#pragma once

#include "engine/core/application.h"
#include "engine/core/scene_object.h"
#include "engine/localization/localization.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/sdl/sdl_graphics_device.h"
#include "engine/platform/sdl/sdl_text_rasterizer.h"
#include "engine/render/bitmap.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_atlas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/frame_renderer.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_frame_steps.h"
#include "game/app/scene_dump.h"
#include "game/content/art/game_art.h"
#include "tests/game/game_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace GameTests
{

/// The whole game with its screens, as `tarn --headless` shows it: the headless engine with pointer
/// routing, a real offscreen SDL picture (1080 × 1920, the reference resolution, unless told), the
/// game's fonts and art, the localisation table, a fresh data folder.
class ScreensFixture : public GameFixture
{
protected:
    ~ScreensFixture() override
    {
        // The scene's labels hold text pictures on the device: scene first, then the drawing services.
        scene.reset();
        platform.reset();
        Engine::Graphics::Uninstall();
        _device.reset();
        Engine::Input::Reset();
        Engine::EventSystem::Reset();
    }

    /// Builds the game on an output of `width` × `height` pixels (with `safeArea`, pixels from the
    /// bottom left, when given) and runs its first frame.
    void StartScreens(int width = 1080, int height = 1920, std::optional<Engine::ScreenRect> safeArea = {})
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Engine::Input::Reset();
        Engine::EventSystem::Reset();
        platform = std::make_unique<Engine::HeadlessPlatform>();
        Engine::UiFrameSteps::Install();
        _device = std::make_unique<Engine::SdlGraphicsDevice>(width, height);
        Engine::Screen::SetSize(width, height);
        if (safeArea)
        {
            Engine::Screen::SetSafeArea(*safeArea);
        }
        Engine::Graphics::Install(_device.get(), &Rasterizer());
        // The atlas is made once for every test, and uploaded to each test's own picture.
        Atlas().Upload(*_device, true);
        Engine::Graphics::SetAtlas(&Atlas());
        ASSERT_TRUE(Engine::Localization::LoadTable(Engine::Localization::DefaultTablePath()));
        scene = std::make_unique<Content::GameScene>(AssetsFolder());
        BeforeFirstFrame();
        platform->RunFrames(1);
        SkipTutorialsUnlessPlayed();
    }

    /// Runs once the game is built, before its first frame (in which its parts start): the place to
    /// add what the scene's parts look for when they start.
    virtual void BeforeFirstFrame() {}

    /// The fonts and the game's art are the same for every test; they are made once.
    static Engine::SdlTextRasterizer& Rasterizer()
    {
        static Engine::SdlTextRasterizer rasterizer;
        return rasterizer;
    }
    static Engine::SpriteAtlas& Atlas()
    {
        static Engine::SpriteAtlas atlas = []
        {
            Engine::SpriteAtlasBuilder builder;
            Content::AddGameArt(builder, Rasterizer(), AssetsFolder());
            return builder.Build();
        }();
        return atlas;
    }

    /// The object at a scene path (see `ProjectTarn::FindByPath`); the test stops when there is none.
    static Engine::SceneObject& At(const std::string& path)
    {
        Engine::SceneObject* found = ProjectTarn::FindByPath(path);
        if (found == nullptr)
        {
            ADD_FAILURE() << "there is no " << path;
            throw std::runtime_error("missing " + path);
        }
        return *found;
    }

    /// A press and release at a screen point (pixels, origin bottom-left), a frame each.
    void TapAt(Engine::Vector2 point)
    {
        Engine::Input::PushMouseButton(0, true, point);
        platform->RunFrames(1);
        Engine::Input::PushMouseButton(0, false, point);
        platform->RunFrames(1);
    }
    /// A tap at the centre of a UI object, as a player would.
    void Tap(const Engine::SceneObject& object)
    {
        TapAt(object.GetComponent<Engine::RectTransform>()->ScreenCenter());
    }

    /// Draws one frame and returns its pixels.
    Engine::Bitmap Draw()
    {
        Engine::RenderFrame(*_device, Engine::Graphics::Texts());
        return _device->ReadPixels();
    }

private:
    std::unique_ptr<Engine::SdlGraphicsDevice> _device;
};

} // namespace GameTests
