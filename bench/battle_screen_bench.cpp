// bench-deps: game-content game-ui engine engine-sdl
// A whole frame of the battle screen at 540 × 1170 on the software renderer: the game's update (a
// battle with 150 minions a side in view, their projectiles, the screens' layout and input) and the
// drawing of the field with the battle HUD over it (four cards, six technologies), beside the same frame with
// the UI layer's canvas switched off (the battlefield alone). Both run in the same iterations and are timed
// in the thread's CPU time, so the ratio ("hud_cost", HUD frame ÷ field frame) holds on a busy machine; the
// HUD may cost at most 30 % more (1.3). Frames of both kinds are drawn before timing starts, so that the
// pictures of texts and mirrored sprites made once are not counted. Hits are ignored while measuring
// (the battle is marked decided), so that the field stays as crowded as it was set up.
#include "bench/bench_game.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/localization/localization.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/sdl/sdl_graphics_device.h"
#include "engine/platform/sdl/sdl_text_rasterizer.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/text_cache.h"
#include "engine/ui/canvas.h"
#include "engine/ui/frame_renderer.h"
#include "engine/ui/ui_frame_steps.h"
#include "game/content/art/game_art.h"
#include "game/content/game_scene.h"
#include "game/core/game_manager.h"
#include "game/core/rogue_manager.h"
#include "game/gameplay/gameplay_minion.h"
#include "game/ui/ui_battle_panel.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <time.h>

namespace
{

constexpr int WIDTH = 540;
constexpr int HEIGHT = 1170;
constexpr double FRAME_SECONDS = 1.0 / 60.0;
constexpr int WARM_UP_FRAMES = 60;
// 150 minions a side, both blocks in the camera's opening view between the HUD's bands.
constexpr int MINIONS = 300;
constexpr float PLAYER_FRONT = -3.45f;
constexpr float ENEMY_FRONT = -2.15f;

/// The game with its screens on an offscreen software picture, its battle under way with 150 minions
/// a side where the camera opens.
class BattleScreen
{
public:
    BattleScreen() : _data("screen-bench")
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        _platform = std::make_unique<Engine::HeadlessPlatform>(Engine::HeadlessOptions{FRAME_SECONDS, 1});
        Engine::UiFrameSteps::Install();
        _device = std::make_unique<Engine::SdlGraphicsDevice>(WIDTH, HEIGHT);
        Engine::Screen::SetSize(WIDTH, HEIGHT);
        Engine::Graphics::Install(_device.get(), &_rasterizer);
        Engine::SpriteAtlasBuilder builder;
        Content::AddGameArt(builder, _rasterizer, BenchGame::AssetsFolder());
        _atlas = builder.Build();
        _atlas.Upload(*_device);
        Engine::Graphics::SetAtlas(&_atlas);
        Engine::Localization::LoadTable(Engine::Localization::DefaultTablePath());
        _game = std::make_unique<Content::GameScene>(BenchGame::AssetsFolder());
        _platform->RunFrames(1);

        // A full hand: four cards and a run's worth of technologies.
        Core::GameManager& game = *Core::GameManager::Instance();
        game.deckList.clear();
        for (const char* name : {"Bone", "BoneArcher", "Zombie", "Lich"})
        {
            game.deckList.emplace_back(
                Engine::Resources::Load<Engine::SceneObject>(std::string("Prefabs/Minion/Config/") + name));
        }
        Core::RogueManager::Instance()->techListStr = {"SharpClaws", "ThickBones", "IronSkin",
                                                       "WarDrums",   "Frenzy",     "Regrowth"};
        UI::UIBattlePanel& panel = *UI::UIBattlePanel::Instance();
        panel.MakeDeck();
        panel.RefreshTech();
        BenchGame::CrowdTheField(*_platform, MINIONS, PLAYER_FRONT, ENEMY_FRONT);
        _canvas = Engine::FindObjectsOfType<Engine::Canvas>().front();
        for (int i = 0; i < WARM_UP_FRAMES; ++i)
        {
            Frame(i % 2 == 0);
        }
    }

    ~BattleScreen()
    {
        _game.reset();
        _platform.reset();
        Engine::Graphics::Uninstall();
        _device.reset();
    }

    /// One frame: the update, then the picture; with the UI layer or without it.
    void Frame(bool withHud)
    {
        _canvas->SetEnabled(withHud);
        _platform->RunFrames(1);
        Engine::RenderFrame(*_device, Engine::Graphics::Texts());
        _device->EndFrame();
        Engine::Graphics::Texts()->EndFrame();
    }

    static size_t Units() { return Engine::FindObjectsOfType<Gameplay::GameplayMinion>().size(); }

private:
    BenchGame::DataFolder _data;
    std::unique_ptr<Engine::HeadlessPlatform> _platform;
    std::unique_ptr<Engine::SdlGraphicsDevice> _device;
    Engine::SdlTextRasterizer _rasterizer;
    Engine::SpriteAtlas _atlas;
    std::unique_ptr<Content::GameScene> _game;
    Engine::Canvas* _canvas = nullptr;
};

/// Seconds of CPU time this thread has used.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_BattleScreenFrameBesideTheFieldAlone(benchmark::State& state)
{
    BattleScreen screen;
    double hudSeconds = 0.0;
    double fieldSeconds = 0.0;
    for (auto _ : state)
    {
        double begin = ThreadSeconds();
        screen.Frame(true);
        hudSeconds += ThreadSeconds() - begin;

        begin = ThreadSeconds();
        screen.Frame(false);
        fieldSeconds += ThreadSeconds() - begin;
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["units"] = static_cast<double>(BattleScreen::Units());
    state.counters["hud_frame_ms"] = hudSeconds / iterations * 1e3;
    state.counters["field_frame_ms"] = fieldSeconds / iterations * 1e3;
    state.counters["hud_cost"] = hudSeconds / fieldSeconds;
}

} // namespace

BENCHMARK(BM_BattleScreenFrameBesideTheFieldAlone)->Unit(benchmark::kMillisecond)->MinTime(3.0);
