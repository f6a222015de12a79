// bench-deps: game-content engine
// LoadLevel of the largest shipped map (headless): the old map removed, the pool cleared and the map's
// template copied, beside copying the same number of objects from one template of a single object
// with a sprite (and removing them again). Both run in the same iterations, so the ratio holds on a
// busy machine.
#include "engine/core/application.h"
#include "engine/core/scene_object.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/render/sprite_renderer.h"
#include "game/content/game_scene.h"
#include "game/core/level_manager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{

std::string AssetsFolder()
{
    if (const char* fromEnvironment = std::getenv("TARN_ASSETS_DIR");
        fromEnvironment != nullptr && *fromEnvironment)
    {
        return fromEnvironment;
    }
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "assets").string();
}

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
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("tarn-level-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    Engine::ApplicationInfo info;
    info.dataPath = dataDir.string();
    info.assetsPath = AssetsFolder();
    Engine::Application::Configure(info);
    auto platform = std::make_unique<Engine::HeadlessPlatform>();
    auto game = std::make_unique<Content::GameScene>(info.assetsPath);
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
    std::filesystem::remove_all(dataDir);
}

} // namespace

BENCHMARK(BM_LoadLevelBesideTemplateCopies)->Unit(benchmark::kMicrosecond);
