// bench-deps: game-content engine
// One battle frame of the whole game with 300 minions fighting (and the projectiles they and the towers
// fire), headless, beside the physics step of the same field alone; each frame's share of a 60 Hz
// budget (16.7 ms) is reported with it. Hits are ignored while measuring (the battle is marked decided),
// so that the field stays as crowded as it was set up.
#include "bench/bench_game.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/headless/headless_platform.h"
#include "game/content/game_scene.h"
#include "game/gameplay/gameplay_bullet.h"
#include "game/gameplay/gameplay_minion.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace
{

constexpr double FRAME_SECONDS = 1.0 / 60.0;
constexpr double BUDGET_SECONDS = 0.0167;
constexpr int WARM_UP_FRAMES = 180;

/// The shipped level with its battle under way and 150 minions a side in the middle of the field.
class CrowdedBattle
{
public:
    CrowdedBattle() : _data("battle-bench")
    {
        _platform = std::make_unique<Engine::HeadlessPlatform>(Engine::HeadlessOptions{FRAME_SECONDS, 1});
        _game = std::make_unique<Content::GameScene>(BenchGame::AssetsFolder());
        _platform->RunFrames(1);
        BenchGame::CrowdTheField(*_platform, 0.0f, 9.0f);
        _platform->RunFrames(WARM_UP_FRAMES);
    }

    ~CrowdedBattle()
    {
        _game.reset();
        _platform.reset();
    }

    void Frame() { _platform->RunFrames(1); }
    void PhysicsStep() { _game->Physics().Step(Engine::Time::FixedDeltaTime()); }

    static size_t Count(bool projectiles)
    {
        return projectiles ? Engine::FindObjectsOfType<Gameplay::GameplayBullet>().size()
                           : Engine::FindObjectsOfType<Gameplay::GameplayMinion>().size();
    }

private:
    BenchGame::DataFolder _data;
    std::unique_ptr<Engine::HeadlessPlatform> _platform;
    std::unique_ptr<Content::GameScene> _game;
};

void ReportCrowd(benchmark::State& state, double secondsPerIteration)
{
    state.counters["units"] = static_cast<double>(CrowdedBattle::Count(false));
    state.counters["projectiles"] = static_cast<double>(CrowdedBattle::Count(true));
    state.counters["budget_share"] = secondsPerIteration / BUDGET_SECONDS;
}

template <class Work> void Measure(benchmark::State& state, Work&& work)
{
    CrowdedBattle battle;
    double seconds = 0.0;
    for (auto _ : state)
    {
        const auto begin = std::chrono::steady_clock::now();
        work(battle);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    ReportCrowd(state, seconds / static_cast<double>(state.iterations()));
}

void BM_BattleFrame(benchmark::State& state)
{
    Measure(state, [](CrowdedBattle& battle) { battle.Frame(); });
}

void BM_PhysicsStepAlone(benchmark::State& state)
{
    Measure(state, [](CrowdedBattle& battle) { battle.PhysicsStep(); });
}

} // namespace

BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsStepAlone)->Unit(benchmark::kMillisecond);
