// bench-deps: game-content engine
// One battle frame of the whole game with 300 minions fighting (and the projectiles they and the towers
// fire), headless, beside the physics step of the same field alone; each frame's share of a 60 Hz
// budget (16.7 ms) is reported with it. Hits are ignored while measuring (the battle is marked decided),
// so that the field stays as crowded as it was set up. The argument is the number of minions spawned:
// they stand in blocks facing each other, as tall as the field holds and as deep as they need; the
// largest crowd does not fit the field, and those pushed past its edges die while it settles ("units"
// counts who is left).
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
// The blocks' front ranks face each other across a gap in the middle of the field.
constexpr float PLAYER_FRONT = 3.15f;
constexpr float ENEMY_FRONT = 5.85f;

/// The shipped level with its battle under way and a crowd of minions in the middle of the field.
class CrowdedBattle
{
public:
    explicit CrowdedBattle(int minions) : _data("battle-bench")
    {
        _platform = std::make_unique<Engine::HeadlessPlatform>(Engine::HeadlessOptions{FRAME_SECONDS, 1});
        _game = std::make_unique<Content::GameScene>(BenchGame::AssetsFolder());
        _platform->RunFrames(1);
        BenchGame::CrowdTheField(*_platform, minions, PLAYER_FRONT, ENEMY_FRONT);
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
    CrowdedBattle battle(static_cast<int>(state.range(0)));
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

// 300 minions make the level's field of 308 units. A fixed number of frames (four seconds of battle),
// so that every run, and every build, measures the very same frames.
void Crowds(benchmark::internal::Benchmark* crowds)
{
    constexpr int MEASURED_FRAMES = 240;
    crowds->Arg(100)
        ->Arg(300)
        ->Arg(1000)
        ->Arg(3000)
        ->Iterations(MEASURED_FRAMES)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_BattleFrame)->Apply(Crowds);
BENCHMARK(BM_PhysicsStepAlone)->Apply(Crowds);
