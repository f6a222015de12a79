#include "game/app/tarn_app.h"

#include "engine/ads/ad_sdk.h"
#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/engine_host.h"
#include "engine/localization/localization.h"
#include "engine/platform/sdl/sdl_text_rasterizer.h"
#include "engine/prefs/save_store.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite_atlas.h"
#include "game/app/app_session.h"
#include "game/app/asset_check.h"
#include "game/app/balance_report.h"
#include "game/app/catalogue.h"
#include "game/app/script_runner.h"
#include "game/app/showcase.h"
#include "game/app/startup_error.h"
#include "game/content/art/game_art.h"
#include "game/content/audio/game_sounds.h"
#include "game/online/engine_hosts.h"
#include "game/online/settings_preload.h"
#include "game/online/tarn_corvex_host.h"
#include "runtime/errors.h"
#include "runtime/program_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

namespace ProjectTarn
{
namespace
{

/// The file an assets folder must hold to be taken for one.
constexpr const char* ASSETS_MARKER = "game.json";

int Complain(const std::string& message, int code)
{
    std::cerr << "tarn: " << message << '\n';
    return code;
}

/// Worker processes of the balance report: one per processor, at most eight.
int BalanceWorkers()
{
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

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

StartupError CannotStart(const std::string& why)
{
    return StartupError("cannot start: " + why, ExitCode::CANNOT_START);
}

/// A fault of the game's assets, told with the folder they were read from.
StartupError AssetFault(const std::string& why)
{
    return CannotStart(why + " (assets folder " + Engine::Application::AssetsPath() + ")");
}

/// The folder of the game's assets; throws when there is none.
std::string FindAssetsFolder()
{
    const Runtime::ProgramAssets found = Runtime::ProgramAssets::Find(ASSETS_MARKER);
    if (found.folder.empty())
    {
        std::string searched;
        for (const std::string& place : found.searched)
        {
            searched += (searched.empty() ? "" : ", ") + place;
        }
        throw CannotStart(
            "the game's assets were not found (looked in " +
            (searched.empty() ? std::string("no place: the program's folder is unknown") : searched) +
            "); set TARN_ASSETS_DIR to the folder that holds them");
    }
    return found.folder;
}

/// Takes the player's data folder for this run and checks that the save in it can be used.
void ClaimPlayerData()
{
    if (const std::string why = Engine::Application::ClaimDataFolder(); !why.empty())
    {
        throw CannotStart(why + " (--data-dir DIR picks another folder)");
    }
    Engine::SaveStore& save = Engine::SaveStore::Default();
    if (const std::string why = save.Open(); !why.empty())
    {
        throw CannotStart("the save " + save.FilePath() + " cannot be used: " + why +
                          "; it is left as it is (close what holds it, or move it away for a new game)");
    }
}

std::unique_ptr<AppSession> OpenSession(const AppOptions& options, Engine::ITextRasterizer& rasterizer)
{
    try
    {
        return std::make_unique<AppSession>(options, rasterizer);
    }
    catch (const Runtime::Exception& e)
    {
        throw CannotStart(options.headless ? e.Message()
                                           : e.Message() + " Run tarn --headless to play without a window.");
    }
}

/// Runs a step of the start; whatever it throws ends the start as a `StartupError`, told with the
/// assets folder when it is not one already (the content and settings name their files).
template <typename Step> void StartStep(Step step)
{
    try
    {
        step();
    }
    catch (const StartupError&)
    {
        throw;
    }
    catch (const Runtime::Exception& e)
    {
        throw AssetFault(e.Message());
    }
    catch (const std::exception& e)
    {
        throw AssetFault(e.what());
    }
}

/// Makes what every scene draws with: the settings, the art, the sounds, the texts, the adverts.
void PrepareGame(const AppOptions& options, Engine::SpriteAtlas& atlas, AppSession& session,
                 Engine::ITextRasterizer& rasterizer, const TarnApp::ArtRecipe& art)
{
    Corvex::PreloadSettingsAssets();
    // The pictures added go once they are packed, and the packed pages once they are textures.
    atlas = [&]
    {
        Engine::SpriteAtlasBuilder builder;
        art(builder, rasterizer, options);
        return std::move(builder).Build();
    }();
    atlas.Upload(session.Device());
    Engine::Graphics::SetAtlas(&atlas);
    Engine::Audio::Library() = Engine::AudioLibrary::Build(
        (std::filesystem::path(Engine::Application::AssetsPath()) / "audio").string(), Content::GameSounds());
    std::string why;
    if (!Engine::Localization::LoadTable(Engine::Localization::DefaultTablePath(), &why))
    {
        throw AssetFault("Game assets: localization/terms.json: " + why);
    }
    if (!options.language.empty())
    {
        Engine::Localization::SetCurrentLanguage(options.language);
    }
    Engine::AdMode adMode = Engine::AdMode::Simulated;
    Engine::AdSdk::ModeFromName(options.ads, adMode);
    Engine::AdSdk::Reset();
    Engine::AdSdk::Configure(adMode);
}

/// Runs frames until the run ends; returns the exit code the frames earned (a script that failed or
/// could not finish).
int RunFrames(const AppOptions& options, AppSession& session, std::optional<ScriptRunner>& script)
{
    Engine::EngineHost& host = session.Host();
    for (int64_t frame = 0; !options.frames || frame < *options.frames; ++frame)
    {
        const double seconds = session.BeginFrame();
        if (script)
        {
            const ScriptRunner::State state = script->BeforeFrame();
            if (state == ScriptRunner::State::Failed)
            {
                return Complain(script->Error(), ExitCode::SCRIPT_FAILED);
            }
            if (state == ScriptRunner::State::Finished && !session.Windowed() && !options.frames)
            {
                return ExitCode::DONE;
            }
        }
        host.Tick(seconds);
        if (host.IsQuitRequested())
        {
            break;
        }
        if (session.Windowed())
        {
            session.Draw();
            session.Present();
        }
    }
    // The bot's commands are its own: one that --frames cut short was not the user's.
    if (const ScriptCommand* pending = script && !options.autoplay ? script->Pending() : nullptr)
    {
        return Complain("script line " + std::to_string(pending->line) + " (" + pending->source +
                            ") could not run: " +
                            (host.IsQuitRequested()
                                 ? std::string("the game ended before it")
                                 : "--frames " + std::to_string(*options.frames) + " ran out before it"),
                        ExitCode::SCRIPT_FAILED);
    }
    return ExitCode::DONE;
}

/// Ends a run in order, also one whose start failed half-way: the engine quits (the game's quit
/// hooks save), the platform goes, then what the framework and the sounds were given.
class Teardown
{
public:
    Teardown(std::unique_ptr<AppSession>& session, std::unique_ptr<BackendConnection>& backend)
        : _session(session), _backend(backend)
    {
    }
    ~Teardown() { Now(); }
    Teardown(const Teardown&) = delete;
    Teardown& operator=(const Teardown&) = delete;

    void Now()
    {
        if (_session)
        {
            _session->Host().Shutdown();
            _session.reset();
        }
        Corvex::EngineHosts::Uninstall();
        _backend.reset();
        Engine::Audio::Library() = Engine::AudioLibrary();
        Engine::Application::ReleaseDataFolder();
    }

private:
    std::unique_ptr<AppSession>& _session;
    std::unique_ptr<BackendConnection>& _backend;
};

} // namespace

TarnApp::TarnApp()
    : _art([](Engine::SpriteAtlasBuilder& builder, Engine::ITextRasterizer& rasterizer, const AppOptions&)
           { Content::AddGameArt(builder, rasterizer, Engine::Application::AssetsPath()); }),
      _scene([](const AppOptions&) { BuildShowcase(); }), _end([](bool) { return ExitCode::DONE; })
{
}

int TarnApp::Run(const std::vector<std::string>& args)
{
    AppOptions options;
    std::string error;
    switch (ParseArguments(args, options, error))
    {
    case ParseOutcome::Help:
        std::cout << HelpText(Engine::Application::DefaultDataPath());
        return ExitCode::DONE;
    case ParseOutcome::Error:
        return Complain(error, ExitCode::BAD_INPUT);
    case ParseOutcome::Run:
        break;
    }
    std::vector<ScriptCommand> commands;
    if (!options.script.empty() && !ReadScript(options.script, commands, error))
    {
        return Complain(error, ExitCode::BAD_INPUT);
    }
    try
    {
        return Play(options, std::move(commands));
    }
    catch (const StartupError& failure)
    {
        return Complain(failure.Message(), failure.Code());
    }
}

int TarnApp::Play(const AppOptions& options, std::vector<ScriptCommand> commands)
{
    // Everything that can stop the start is checked before the player's save is read or written.
    Engine::ApplicationInfo info;
    info.commandLine = options.commandLine;
    info.dataPath = options.dataDir;
    info.assetsPath = FindAssetsFolder();
    info.isEditor = options.editor;
    Engine::Application::Configure(info);
    if (const std::string why = CheckRequiredAssets(info.assetsPath); !why.empty())
    {
        throw AssetFault(why);
    }
    // The tools stop before anything else of the program is started: no window, no backend, no save.
    if (options.catalogue)
    {
        return PrintCatalogue(info.assetsPath, std::cout, std::cerr);
    }
    if (options.balance)
    {
        const BalanceOptions balance{.runs = *options.balance,
                                     .seed = options.seed.value_or(0),
                                     .workers = BalanceWorkers(),
                                     .assetsFolder = info.assetsPath};
        return RunBalanceReport(balance, std::cout, std::cerr);
    }
    std::unique_ptr<Engine::SdlTextRasterizer> rasterizer;
    try
    {
        rasterizer = std::make_unique<Engine::SdlTextRasterizer>();
    }
    catch (const Runtime::Exception& e)
    {
        throw CannotStart(e.Message());
    }
    Engine::SpriteAtlas atlas;
    std::unique_ptr<AppSession> session;
    Teardown teardown(session, _backend);
    ClaimPlayerData();
    session = OpenSession(options, *rasterizer);
    // The platform has set up the engine's frame loop, which the framework's frame-loop tools extend.
    Corvex::EngineHosts::Install();
    StartStep([&] { PrepareGame(options, atlas, *session, *rasterizer, _art); });
    // The framework's host starts with the scene and reaches for the backend from its first steps.
    _backend = std::make_unique<BackendConnection>(options, info.assetsPath,
                                                   Engine::Application::PersistentDataPath());
    Corvex::TarnCorvexHost::UseBackend(_backend->Endpoint().url, _backend->Endpoint().titleId);
    StartStep(
        [&]
        {
            if (options.showcase)
            {
                BuildShowcase();
            }
            else
            {
                _scene(options);
            }
        });
    // Told once the game is built, so that a start stopped by its content says only why.
    _backend->Announce();
    Engine::AdSdk::Initialize();

    std::optional<ScriptRunner> script;
    if (!options.script.empty() || (options.autoplay && _autoplay))
    {
        script.emplace(std::move(commands),
                       ScriptHost{[&](const std::string& path) { return session->Screenshot(path); },
                                  [&](bool hasFocus) { session->Host().SetFocus(hasFocus); }},
                       options.autoplay && _autoplay ? _autoplay(options) : ScriptFeed{});
    }
    int exitCode = RunFrames(options, *session, script);
    if (!options.screenshot.empty() && exitCode == ExitCode::DONE)
    {
        if (const std::string why = session->Screenshot(options.screenshot); !why.empty())
        {
            exitCode = Complain("cannot write " + options.screenshot + ": " + why, ExitCode::CANNOT_START);
        }
    }
    teardown.Now();

    const Engine::SaveStore& save = Engine::SaveStore::Default();
    const bool saved = !save.HasPendingChanges();
    const int gameCode = _end(saved);
    if (!saved)
    {
        Complain("the game could not be saved to " + save.FilePath() + ": " + save.LastError(),
                 ExitCode::NOT_SAVED);
    }
    if (exitCode != ExitCode::DONE)
    {
        return exitCode;
    }
    return saved ? gameCode : ExitCode::NOT_SAVED;
}

} // namespace ProjectTarn
