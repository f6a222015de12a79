#pragma once

// What the benchmarks that build the whole game share: where its assets are, a data folder of their
// own, and a crowded battle.

#include "engine/core/application.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/platform/headless/headless_platform.h"
#include "game/core/battle_manager.h"
#include "game/core/common/object_pool.h"
#include "game/core/tutorial/tutorial_system.h"
#include "game/gameplay/gameplay_minion.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace BenchGame
{

/// The repository's assets folder, or the one `TARN_ASSETS_DIR` names.
inline std::string AssetsFolder()
{
    if (const char* fromEnvironment = std::getenv("TARN_ASSETS_DIR");
        fromEnvironment != nullptr && *fromEnvironment)
    {
        return fromEnvironment;
    }
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "assets").string();
}

/// A fresh data folder of its own (the save store keeps its file open between runs), given to the
/// application with the assets folder; removed again when destroyed.
class DataFolder
{
public:
    explicit DataFolder(const std::string& name)
    {
        static int s_folders = 0;
        _path = std::filesystem::temp_directory_path() /
                ("tarn-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(++s_folders));
        std::filesystem::remove_all(_path);
        Engine::ApplicationInfo info;
        info.dataPath = _path.string();
        info.assetsPath = AssetsFolder();
        Engine::Application::Configure(info);
    }
    ~DataFolder() { std::filesystem::remove_all(_path); }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

private:
    std::filesystem::path _path;
};

inline constexpr int UNITS_PER_SIDE = 150;

/// `UNITS_PER_SIDE` minions of `names` in turn, marching at once, in rows of ten 0.35 apart from `x`
/// (rightwards for `towards` 1, leftwards for −1) and 0.3 apart from y = −2.5.
inline void SpawnCrowd(const std::string& folder, const std::array<const char*, 4>& names, float x,
                       float towards)
{
    for (int i = 0; i < UNITS_PER_SIDE; ++i)
    {
        const auto* prefab = Engine::Resources::Load<Engine::SceneObject>(
            folder + names[static_cast<size_t>(i) % names.size()]);
        Engine::SceneObject* object = Core::ObjectPool::Instance()->GetObject(prefab, true);
        object->GetTransform().SetPosition(
            {x + towards * static_cast<float>(i % 10) * 0.35f, -2.5f + static_cast<float>(i / 10) * 0.3f});
        object->GetComponent<Gameplay::GameplayMinion>()->ActiveMinion();
    }
}

/// Starts the battle of the level on the field, waits out its round banner and marks the battle
/// decided, so that hits are ignored and the field stays as crowded as it is set up; then puts
/// `UNITS_PER_SIDE` of the player's minions from `playerX` rightwards and as many of the enemy's from
/// `enemyX` leftwards.
inline void CrowdTheField(Engine::HeadlessPlatform& platform, float playerX, float enemyX)
{
    Core::BattleManager& battle = *Core::BattleManager::Instance();
    Core::TutorialSystem::CompleteAll();
    battle.StartBattle(0);
    while (Engine::Time::TimeScale() == 0.0f)
    {
        platform.RunFrames(1);
    }
    battle.isBattleFinished = true;
    SpawnCrowd("Prefabs/Minion/Config/", {"Bone", "BoneArcher", "Zombie", "Lich"}, playerX, 1.0f);
    SpawnCrowd("Prefabs/Minion/Enemy/", {"Footman", "Crossbowman", "Knight", "Footman"}, enemyX, -1.0f);
}

} // namespace BenchGame
