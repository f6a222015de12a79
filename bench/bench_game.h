#pragma once

// What the benchmarks that build the whole game share: where its assets are, a data folder of their
// own, and a crowded battle: blocks of minions facing each other.

#include "engine/core/application.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/platform/headless/headless_platform.h"
#include "game/core/battle_manager.h"
#include "game/core/common/object_pool.h"
#include "game/core/tutorial/tutorial_system.h"
#include "game/gameplay/gameplay_minion.h"

#include <algorithm>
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

// A block of minions: its ranks stand this far apart, its files this far apart about this height.
inline constexpr float RANK_SPACING = 0.35f;
inline constexpr float FILE_SPACING = 0.3f;
inline constexpr float BLOCK_CENTRE_Y = -0.4f;
// The most files the field's height holds, and the fewest ranks a block has.
inline constexpr int MOST_FILES = 36;
inline constexpr int FEWEST_RANKS = 10;

/// `count` minions of `names` in turn, marching at once, in a block whose front rank is at `front`,
/// facing `towards` (+1 right, −1 left): as tall as the field holds and as deep as they need.
inline void SpawnBlock(const std::string& folder, const std::array<const char*, 4>& names, float front,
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

/// Starts the battle of the level on the field, waits out its round banner and marks the battle
/// decided, so that hits are ignored and the field stays as crowded as it is set up; then puts half of
/// `minions` in the player's block, its front at `playerFront` facing right, and the rest in the
/// enemy's, its front at `enemyFront` facing left.
inline void CrowdTheField(Engine::HeadlessPlatform& platform, int minions, float playerFront,
                          float enemyFront)
{
    Core::BattleManager& battle = *Core::BattleManager::Instance();
    Core::TutorialSystem::CompleteAll();
    battle.StartBattle(0);
    while (Engine::Time::TimeScale() == 0.0f)
    {
        platform.RunFrames(1);
    }
    battle.isBattleFinished = true;
    SpawnBlock("Prefabs/Minion/Config/", {"Bone", "BoneArcher", "Zombie", "Lich"}, playerFront, 1.0f,
               minions / 2);
    SpawnBlock("Prefabs/Minion/Enemy/", {"Footman", "Crossbowman", "Knight", "Footman"}, enemyFront, -1.0f,
               minions - minions / 2);
}

} // namespace BenchGame
