#pragma once

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "game/core/common/object_pool.h"
#include "game/gameplay/gameplay_minion.h"
#include "tests/game/game_fixture.h"

#include <string>

namespace GameTests
{

/// The started game, with helpers that put minions of the shipped templates on the field.
class BattlefieldFixture : public GameFixture
{
protected:
    static constexpr const char* PLAYER_FOLDER = "Prefabs/Minion/Config/";
    static constexpr const char* ENEMY_FOLDER = "Prefabs/Minion/Enemy/";

    void SetUp() override { StartGame(); }

    /// The template registered under `path`; the test fails when there is none.
    static Engine::SceneObject& Template(const std::string& path)
    {
        auto* found = Engine::Resources::Load<Engine::SceneObject>(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    static Gameplay::GameplayMinion& TemplateMinion(const std::string& path)
    {
        return *Template(path).GetComponent<Gameplay::GameplayMinion>();
    }

    /// A minion from the pool, placed at `position`.
    static Gameplay::GameplayMinion& Spawn(const std::string& path, Engine::Vector2 position)
    {
        Engine::SceneObject* object = Core::ObjectPool::Instance()->GetObject(&Template(path), true);
        object->GetTransform().SetPosition(position);
        return *object->GetComponent<Gameplay::GameplayMinion>();
    }
    static Gameplay::GameplayMinion& SpawnPlayer(const std::string& name, Engine::Vector2 position)
    {
        return Spawn(PLAYER_FOLDER + name, position);
    }
    static Gameplay::GameplayMinion& SpawnEnemy(const std::string& name, Engine::Vector2 position)
    {
        return Spawn(ENEMY_FOLDER + name, position);
    }
};

} // namespace GameTests
