// bench-deps: game-content engine
// LoadLevel of the largest shipped map (headless): the old map removed, the pool cleared and the map's
// template copied, beside copying the same number of objects from one template of a single object
// with a sprite (and removing them again). Both run in the same iterations, so the ratio holds on a
// busy machine.
#include "bench/bench_game.h"
#include "engine/core/scene_object.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/render/sprite_renderer.h"
#include "game/content/game_scene.h"
#include "game/core/level_manager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace
{

size_t ObjectsIn(const Engine::SceneObject& root)
{
    size_t count = 1;
    for (const Engine::SceneObject* child : root.Children())
    {
        count += ObjectsIn(*child);
    }
    return count;
}

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point begin)
{
    return std::chrono::duration<double>(Clock::now() - begin).count();
}

void BM_LoadLevelBesideTemplateCopies(benchmark::State& state)
{
    const BenchGame::DataFolder data("level-bench");
    auto platform = std::make_unique<Engine::HeadlessPlatform>();
    auto game = std::make_unique<Content::GameScene>(BenchGame::AssetsFolder());
    platform->RunFrames(1);
    Core::LevelManager& levels = *Core::LevelManager::Instance();

    int32_t largest = 0;
    size_t objects = 0;
    for (size_t i = 0; i < levels.levelList.size(); ++i)
    {
        if (const size_t count = ObjectsIn(*levels.levelList[i]); count > objects)
        {
            objects = count;
            largest = static_cast<int32_t>(i);
        }
    }
    Engine::SceneObject& single = Engine::SceneObject::CreateTemplate("Single");
    single.AddComponent<Engine::SpriteRenderer>();
    Engine::SceneObject& copies = Engine::SceneObject::Create("Copies");

    double loadSeconds = 0.0;
    double copySeconds = 0.0;
    for (auto _ : state)
    {
        Clock::time_point begin = Clock::now();
        levels.LoadLevel(largest);
        loadSeconds += Seconds(begin);

        begin = Clock::now();
        copies.DestroyChildrenImmediate();
        for (size_t i = 0; i < objects; ++i)
        {
            Engine::SceneObject::Instantiate(single, &copies);
        }
        copySeconds += Seconds(begin);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["load_level_us"] = loadSeconds / iterations * 1e6;
    state.counters["template_copies_us"] = copySeconds / iterations * 1e6;
    state.counters["ratio"] = loadSeconds / copySeconds;
    state.SetLabel(levels.levelList[static_cast<size_t>(largest)]->Name());

    game.reset();
    platform.reset();
}

} // namespace

BENCHMARK(BM_LoadLevelBesideTemplateCopies)->Unit(benchmark::kMicrosecond);
