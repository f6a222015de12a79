#include "game/app/tarn_app.h"

#include "engine/ads/ad_sdk.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_device.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/localization/localization.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/sdl/sdl_audio_device.h"
#include "engine/platform/sdl/sdl_graphics_device.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/platform/sdl/sdl_surfaces.h"
#include "engine/platform/sdl/sdl_text_rasterizer.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/text_cache.h"
#include "engine/ui/frame_renderer.h"
#include "engine/ui/ui_frame_steps.h"
#include "game/app/backend_connection.h"
#include "game/app/script_runner.h"
#include "game/app/showcase.h"
#include "game/content/art/game_art.h"
#include "game/content/audio/game_sounds.h"
#include "game/online/engine_hosts.h"
#include "runtime/errors.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

namespace ProjectTarn
{
namespace
{

constexpr int HEADLESS_WIDTH = 540;
constexpr int HEADLESS_HEIGHT = 1170;
constexpr double HEADLESS_FRAME_SECONDS = 1.0 / 60.0;

int Complain(const std::string& message, int code)
{
    std::cerr << "tarn: " << message << '\n';
    return code;
}

/// Tells about switches whose features other parts of the game bring later.
void NoteUnavailable(const AppOptions& options)
{
    auto note = [](const char* what) { std::cerr << "tarn: " << what << " is not available yet; ignored\n"; };
    if (options.autoplay)
    {
        note("--autoplay");
    }
}

/// The engine, its platform and the drawing and sound services for one run, torn down in the right
/// order (the scene before the services its components use).
class Session
{
public:
    Session(const AppOptions& options, Engine::ITextRasterizer& rasterizer)
    {
        const uint64_t seed = options.seed.value_or(0x5EED);
        if (options.headless)
        {
            _headless = std::make_unique<Engine::HeadlessPlatform>(
                Engine::HeadlessOptions{HEADLESS_FRAME_SECONDS, seed});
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

    ~Session()
    {
        // The text cache frees its textures on the device, so it goes before the platforms.
        Engine::Graphics::Uninstall();
        Engine::Audio::Install(nullptr);
        _headless.reset();
        _window.reset();
    }

    Engine::IGraphicsDevice& Device()
    {
        return _window ? static_cast<Engine::IGraphicsDevice&>(_window->Device()) : *_offscreen;
    }
    Engine::EngineHost& Host() { return _window ? _window->Host() : _headless->Host(); }
    bool Windowed() const { return _window != nullptr; }

    /// Waits for the next frame's input; returns the frame's real length.
    double BeginFrame() { return _window ? _window->PumpEvents() : HEADLESS_FRAME_SECONDS; }

    void Draw() { Engine::RenderFrame(Device(), Engine::Graphics::Texts()); }

    void Present()
    {
        Device().EndFrame();
        if (Engine::TextCache* texts = Engine::Graphics::Texts())
        {
            texts->EndFrame();
        }
    }

    std::string Screenshot(const std::string& path)
    {
        Draw();
        return Engine::SavePng(Device().ReadPixels(), path);
    }

private:
    std::unique_ptr<Engine::SilentAudioDevice> _silent;
    std::unique_ptr<Engine::SdlAudioDevice> _sound;
    std::unique_ptr<Engine::SdlGraphicsDevice> _offscreen;
    std::unique_ptr<Engine::HeadlessPlatform> _headless;
    std::unique_ptr<Engine::SdlPlatform> _window;
};

bool ReadScript(const std::string& path, std::vector<ScriptCommand>& commands, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        error = "cannot read the script " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseScript(text.str(), commands, error);
}

} // namespace

TarnApp::TarnApp()
    : _art([](Engine::SpriteAtlasBuilder& builder, Engine::ITextRasterizer& rasterizer, const AppOptions&)
           { Content::AddGameArt(builder, rasterizer, Engine::Application::AssetsPath()); }),
      _scene([](const AppOptions&) { BuildShowcase(); })
{
}

int TarnApp::Run(const std::vector<std::string>& args)
{
    AppOptions options;
    std::string error;
    switch (ParseArguments(args, options, error))
    {
    case ParseOutcome::Help:
        std::cout << HelpText();
        return 0;
    case ParseOutcome::Error:
        return Complain(error, 2);
    case ParseOutcome::Run:
        break;
    }
    std::vector<ScriptCommand> commands;
    if (!options.script.empty() && !ReadScript(options.script, commands, error))
    {
        return Complain(error, 2);
    }
    NoteUnavailable(options);

    Engine::ApplicationInfo info;
    info.commandLine = args;
    info.dataPath = options.dataDir;
    Engine::Application::Configure(info);
    _backend = std::make_unique<BackendConnection>(options, Engine::Application::AssetsPath(),
                                                   Engine::Application::PersistentDataPath());

    std::unique_ptr<Engine::SdlTextRasterizer> rasterizer;
    try
    {
        rasterizer = std::make_unique<Engine::SdlTextRasterizer>();
    }
    catch (const Runtime::Exception& e)
    {
        return Complain("cannot start: " + e.Message(), 1);
    }
    std::unique_ptr<Session> session;
    try
    {
        session = std::make_unique<Session>(options, *rasterizer);
    }
    catch (const Runtime::Exception& e)
    {
        return Complain(e.Message() + " Run tarn --headless to play without a window.", 1);
    }
    // The platform has set up the engine's frame loop, which the framework's frame-loop tools extend.
    Corvex::EngineHosts::Install();

    // The pictures added go once they are packed, and the packed pages once they are textures.
    Engine::SpriteAtlas atlas = [&]
    {
        Engine::SpriteAtlasBuilder art;
        _art(art, *rasterizer, options);
        return art.Build();
    }();
    atlas.Upload(session->Device());
    Engine::Graphics::SetAtlas(&atlas);
    Engine::Audio::Library() = Engine::AudioLibrary::Build(
        (std::filesystem::path(Engine::Application::AssetsPath()) / "audio").string(), Content::GameSounds());
    Engine::Localization::LoadTable(Engine::Localization::DefaultTablePath());
    if (!options.language.empty())
    {
        Engine::Localization::SetCurrentLanguage(options.language);
    }
    Engine::AdMode adMode = Engine::AdMode::Simulated;
    Engine::AdSdk::ModeFromName(options.ads, adMode);
    Engine::AdSdk::Reset();
    Engine::AdSdk::Configure(adMode);

    if (options.showcase)
    {
        BuildShowcase();
    }
    else
    {
        _scene(options);
    }
    Engine::AdSdk::Initialize();

    std::optional<ScriptRunner> script;
    if (!options.script.empty())
    {
        script.emplace(std::move(commands),
                       ScriptHost{[&](const std::string& path) { return session->Screenshot(path); }});
    }
    Engine::EngineHost& host = session->Host();
    int exitCode = 0;
    for (int64_t frame = 0; !options.frames || frame < *options.frames; ++frame)
    {
        const double seconds = session->BeginFrame();
        if (script)
        {
            const ScriptRunner::State state = script->BeforeFrame();
            if (state == ScriptRunner::State::Failed)
            {
                exitCode = Complain(script->Error(), 3);
                break;
            }
            if (state == ScriptRunner::State::Finished && !session->Windowed() && !options.frames)
            {
                break;
            }
        }
        host.Tick(seconds);
        if (host.IsQuitRequested())
        {
            break;
        }
        if (session->Windowed())
        {
            session->Draw();
            session->Present();
        }
    }
    if (!options.screenshot.empty() && exitCode == 0)
    {
        if (const std::string why = session->Screenshot(options.screenshot); !why.empty())
        {
            exitCode = Complain("cannot write " + options.screenshot + ": " + why, 1);
        }
    }
    host.Shutdown();
    session.reset();
    Corvex::EngineHosts::Uninstall();
    _backend.reset();
    Engine::Audio::Library() = Engine::AudioLibrary();
    return exitCode;
}

} // namespace ProjectTarn
