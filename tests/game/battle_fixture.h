#pragma once

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/platform/headless/headless_platform.h"
#include "game/content/game_scene.h"
#include "game/core/battle_manager.h"
#include "game/core/common/message_center.h"
#include "game/core/common/object_pool.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/gameplay/gameplay_minion.h"
#include "game/gameplay/gameplay_tower.h"
#include "tests/game/game_fixture.h"

#include <functional>
#include <string>

namespace GameTests
{

/// The started game on the headless engine at a coarse frame time (a battle runs in a few hundred
/// frames per minute of play), with helpers to load a level and look at the field.
class BattleFixture : public GameFixture
{
protected:
    static constexpr double FRAME_SECONDS = 0.05;
    static constexpr const char* PLAYER_FOLDER = "Prefabs/Minion/Config/";
    static constexpr const char* ENEMY_FOLDER = "Prefabs/Minion/Enemy/";
    static constexpr const char* TOWER_FOLDER = "Prefabs/World/Tower/";

    /// Builds the game with `seed` (with its screens unless told otherwise) and runs its first frame.
    void StartBattleGame(uint64_t seed = 0x5EED, bool screens = true)
    {
        platform = std::make_unique<Engine::HeadlessPlatform>(Engine::HeadlessOptions{FRAME_SECONDS, seed});
        scene = std::make_unique<Content::GameScene>(AssetsFolder(),
                                                     Content::GameSceneOptions{.screens = screens});
        platform->RunFrames(1);
        SkipTutorialsUnlessPlayed();
    }

    static Core::BattleManager& Battle() { return *Core::BattleManager::Instance(); }
    static Core::GameManager& Game() { return *Core::GameManager::Instance(); }
    static Core::LevelManager& Levels() { return *Core::LevelManager::Instance(); }

    /// The template registered under `path`; the test fails when there is none.
    static Engine::SceneObject& Template(const std::string& path)
    {
        auto* found = Engine::Resources::Load<Engine::SceneObject>(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }

    /// A minion from the pool, placed at `position`.
    static Gameplay::GameplayMinion& Spawn(const std::string& path, Engine::Vector2 position)
    {
        Engine::SceneObject* object = Core::ObjectPool::Instance()->GetObject(&Template(path), true);
        object->GetTransform().SetPosition(position);
        return *object->GetComponent<Gameplay::GameplayMinion>();
    }

    /// A copy of a tower template at `position`.
    static Gameplay::GameplayTower& PlaceTower(const std::string& name, Engine::Vector2 position)
    {
        Engine::SceneObject& copy = Engine::SceneObject::Instantiate(Template(TOWER_FOLDER + name));
        copy.GetTransform().SetPosition(position);
        return *copy.GetComponent<Gameplay::GameplayTower>();
    }

    /// The tower of the level map on the field named `name`.
    static Gameplay::GameplayTower& MapTower(const std::string& name)
    {
        Engine::SceneObject* found = Levels().levelNode->GetChild(0).FindChild(name);
        EXPECT_NE(found, nullptr) << name;
        return *found->GetComponent<Gameplay::GameplayTower>();
    }

    /// Starts the battle of the level map that start-up built, without extra budget.
    static void StartLevelBattle() { Battle().StartBattle(0); }

    /// Removes the level map that start-up built, for cases that set up the field themselves.
    static void ClearField() { Levels().levelNode->DestroyChildrenImmediate(); }

    /// Counts the game's messages from now on.
    void CountMessages()
    {
        using Core::MessageCenter;
        MessageCenter::AddListener(MessageCenter::MESSAGE_BATTLE_START, this, &BattleFixture::OnStart);
        MessageCenter::AddListener(MessageCenter::MESSAGE_GAME_NEXT_ROUND, this, &BattleFixture::OnNextRound);
        MessageCenter::AddListener(MessageCenter::MESSAGE_GAME_WIN, this, &BattleFixture::OnWin);
        MessageCenter::AddListener(MessageCenter::MESSAGE_GAME_LOSE, this, &BattleFixture::OnLose);
        MessageCenter::AddListener(MessageCenter::MESSAGE_MINION_SUMMONED, this, &BattleFixture::OnSummoned);
    }

    int starts = 0;
    int nextRounds = 0;
    int wins = 0;
    int loses = 0;
    int summons = 0;

private:
    void OnStart() { ++starts; }
    void OnNextRound() { ++nextRounds; }
    void OnWin() { ++wins; }
    void OnLose() { ++loses; }
    void OnSummoned() { ++summons; }
};

} // namespace GameTests
