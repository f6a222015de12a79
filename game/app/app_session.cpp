#include "game/app/app_session.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_device.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/sdl/sdl_audio_device.h"
#include "engine/platform/sdl/sdl_graphics_device.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/platform/sdl/sdl_surfaces.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/render/text_cache.h"
#include "engine/ui/frame_renderer.h"
#include "engine/ui/ui_frame_steps.h"

namespace ProjectTarn
{
namespace
{

constexpr int HEADLESS_WIDTH = 540;
constexpr int HEADLESS_HEIGHT = 1170;
constexpr double HEADLESS_FRAME_SECONDS = 1.0 / 60.0;

} // namespace

AppSession::AppSession(const AppOptions& options, Engine::ITextRasterizer& rasterizer)
{
    const uint64_t seed = options.seed.value_or(0x5EED);
    if (options.headless)
    {
        _headless =
            std::make_unique<Engine::HeadlessPlatform>(Engine::HeadlessOptions{HEADLESS_FRAME_SECONDS, seed});
        Engine::UiFrameSteps::Install();
        _offscreen = std::make_unique<Engine::SdlGraphicsDevice>(
            options.width > 0 ? options.width : HEADLESS_WIDTH,
            options.height > 0 ? options.height : HEADLESS_HEIGHT);
        _silent = std::make_unique<Engine::SilentAudioDevice>();
        Engine::Audio::Install(_silent.get());
    }
    else
    {
        Engine::SdlWindowOptions window;
        window.width = options.width;
        window.height = options.height;
        window.seed = seed;
        _window = std::make_unique<Engine::SdlPlatform>(window);
        _sound = std::make_unique<Engine::SdlAudioDevice>();
        Engine::Audio::Install(_sound.get());
    }
    Engine::Screen::SetSize(Device().Width(), Device().Height());
    Engine::Graphics::Install(&Device(), &rasterizer);
}

AppSession::~AppSession()
{
    // The text cache frees its textures on the device, so it goes before the platforms.
    Engine::Graphics::Uninstall();
    Engine::Audio::Install(nullptr);
    _headless.reset();
    _window.reset();
}

Engine::IGraphicsDevice& AppSession::Device()
{
    return _window ? static_cast<Engine::IGraphicsDevice&>(_window->Device()) : *_offscreen;
}

Engine::EngineHost& AppSession::Host()
{
    return _window ? _window->Host() : _headless->Host();
}

double AppSession::BeginFrame()
{
    return _window ? _window->PumpEvents() : HEADLESS_FRAME_SECONDS;
}

void AppSession::Draw()
{
    Engine::RenderFrame(Device(), Engine::Graphics::Texts());
}

void AppSession::Present()
{
    Device().EndFrame();
    if (Engine::TextCache* texts = Engine::Graphics::Texts())
    {
        texts->EndFrame();
    }
}

std::string AppSession::Screenshot(const std::string& path)
{
    Draw();
    return Engine::SavePng(Device().ReadPixels(), path);
}

} // namespace ProjectTarn
