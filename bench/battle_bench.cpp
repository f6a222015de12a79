// bench-deps: game-content engine
// One battle frame of the whole game with 300 minions fighting (and the projectiles they and the towers
// fire), headless, beside the physics step of the same field alone; each frame's share of a 60 Hz
// budget (16.7 ms) is reported with it. Hits are ignored while measuring (the battle is marked decided),
// so that the field stays as crowded as it was set up. The argument is the number of minions spawned:
// they stand in blocks facing each other, as tall as the field holds and as deep as they need; the
// largest crowd does not fit the field, and those pushed past its edges die while it settles ("units"
// counts who is left).
#include "engine/core/application.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/headless/headless_platform.h"
#include "game/content/game_scene.h"
#include "game/core/battle_manager.h"
#include "game/core/common/object_pool.h"
#include "game/gameplay/gameplay_bullet.h"
#include "game/gameplay/gameplay_minion.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{

constexpr double FRAME_SECONDS = 1.0 / 60.0;
constexpr double BUDGET_SECONDS = 0.0167;
constexpr int WARM_UP_FRAMES = 180;
// A block of minions: its front rank faces the other side's across a gap, its ranks are this far apart.
constexpr float PLAYER_FRONT = 3.15f;
constexpr float ENEMY_FRONT = 5.85f;
constexpr float RANK_SPACING = 0.35f;
constexpr float FILE_SPACING = 0.3f;
constexpr float BLOCK_CENTRE_Y = -0.4f;
// The most files the field's height holds, and the fewest ranks a block has.
constexpr int MOST_FILES = 36;
constexpr int FEWEST_RANKS = 10;

std::string AssetsFolder()
{
    if (const char* fromEnvironment = std::getenv("TARN_ASSETS_DIR");
        fromEnvironment != nullptr && *fromEnvironment)
    {
        return fromEnvironment;
    }
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "assets").string();
}

/// The shipped level with its battle under way and 150 minions a side in the middle of the field.
class CrowdedBattle
{
public:
    explicit CrowdedBattle(int minions)
    {
        // A folder of its own each time: the save store keeps its file open between runs.
        static int s_runs = 0;
        _dataDir = std::filesystem::temp_directory_path() /
                   ("tarn-battle-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++s_runs));
        std::filesystem::remove_all(_dataDir);
        Engine::ApplicationInfo info;
        info.dataPath = _dataDir.string();
        info.assetsPath = AssetsFolder();
        Engine::Application::Configure(info);
        _platform = std::make_unique<Engine::HeadlessPlatform>(Engine::HeadlessOptions{FRAME_SECONDS, 1});
        _game = std::make_unique<Content::GameScene>(info.assetsPath);
        _platform->RunFrames(1);
        Core::BattleManager& battle = *Core::BattleManager::Instance();
        battle.StartBattle(0);
        while (Engine::Time::TimeScale() == 0.0f)
        {
            _platform->RunFrames(1);
        }
        battle.isBattleFinished = true;
        Spawn("Prefabs/Minion/Config/", {"Bone", "BoneArcher", "Zombie", "Lich"}, PLAYER_FRONT, 1.0f,
              minions / 2);
        Spawn("Prefabs/Minion/Enemy/", {"Footman", "Crossbowman", "Knight", "Footman"}, ENEMY_FRONT, -1.0f,
              minions - minions / 2);
        _platform->RunFrames(WARM_UP_FRAMES);
    }

    ~CrowdedBattle()
    {
        _game.reset();
        _platform.reset();
        std::filesystem::remove_all(_dataDir);
    }

    void Frame() { _platform->RunFrames(1); }
    void PhysicsStep() { _game->Physics().Step(Engine::Time::FixedDeltaTime()); }

    static size_t Count(bool projectiles)
    {
        return projectiles ? Engine::FindObjectsOfType<Gameplay::GameplayBullet>().size()
                           : Engine::FindObjectsOfType<Gameplay::GameplayMinion>().size();
    }

private:
    /// `count` minions in a block whose front rank is at `front`, facing `towards` (+1 right, -1 left).
    static void Spawn(const std::string& folder, const std::array<const char*, 4>& names, float front,
                      float towards, int count)
    {
        const int ranks = std::max(FEWEST_RANKS, (count + MOST_FILES - 1) / MOST_FILES);
        const int files = (count + ranks - 1) / ranks;
        const float back = front - towards * static_cast<float>(ranks - 1) * RANK_SPACING;
        const float bottom = BLOCK_CENTRE_Y - static_cast<float>(files - 1) * FILE_SPACING * 0.5f;
        for (int i = 0; i < count; ++i)
        {
            const auto* prefab = Engine::Resources::Load<Engine::SceneObject>(
                folder + names[static_cast<size_t>(i) % names.size()]);
            Engine::SceneObject* object = Core::ObjectPool::Instance()->GetObject(prefab, true);
            object->GetTransform().SetPosition({back + towards * static_cast<float>(i % ranks) * RANK_SPACING,
                                                bottom + static_cast<float>(i / ranks) * FILE_SPACING});
            object->GetComponent<Gameplay::GameplayMinion>()->ActiveMinion();
        }
    }

    std::filesystem::path _dataDir;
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
