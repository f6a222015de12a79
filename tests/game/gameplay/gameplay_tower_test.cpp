#include "engine/core/scene.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_manager.h"
#include "game/core/rogue_manager.h"
#include "game/gameplay/gameplay_tower_shooter.h"
#include "game/gameplay/round_spawn_behavior.h"
#include "tests/game/battle_fixture.h"

#include <algorithm>
#include <string>

namespace GameTests
{
namespace
{

using Gameplay::GameplayMinion;
using Gameplay::GameplayTower;

class GameplayTowerTest : public BattleFixture
{
protected:
    void SetUp() override
    {
        StartBattleGame();
        CountMessages();
    }

    static int LitFires(const GameplayTower& tower)
    {
        return static_cast<int>(std::count_if(tower.fireList.begin(), tower.fireList.end(),
                                              [](const Engine::Ref<Engine::SceneObject>& fire)
                                              { return fire->ActiveSelf(); }));
    }

    static int PlayerMinions()
    {
        const auto minions = Engine::FindObjectsOfType<GameplayMinion>();
        return static_cast<int>(std::count_if(minions.begin(), minions.end(),
                                              [](const GameplayMinion* minion)
                                              { return minion->group == Core::MinionGroup::Player; }));
    }
};

struct FireCase
{
    int32_t hp;
    int lit;
};

class TowerFireTest : public GameplayTowerTest, public ::testing::WithParamInterface<FireCase>
{
};

TEST_P(TowerFireTest, FiresAreLitOneByOneAsTheTowerBurns)
{
    GameplayTower& castle = PlaceTower("Castle", {0.0f, 0.0f});
    ASSERT_EQ(castle.fireList.size(), 4u);
    castle.maxHp = 400;
    castle.hp = GetParam().hp;

    castle.RefreshBar();

    EXPECT_EQ(LitFires(castle), GetParam().lit);
    EXPECT_EQ(castle.bar->ActiveSelf(), GetParam().hp != 400 && GetParam().hp > 0);
}

INSTANTIATE_TEST_SUITE_P(Health, TowerFireTest,
                         ::testing::Values(FireCase{400, 1}, FireCase{301, 1}, FireCase{300, 2},
                                           FireCase{200, 3}, FireCase{100, 4}, FireCase{0, 4}));

TEST_F(GameplayTowerTest, ADamagedTowerRegeneratesAShareOfItsHitPointsEverySecondUpToFull)
{
    GameplayTower& tower = PlaceTower("Barracks", {0.0f, 0.0f});
    tower.hpRecover = 0.1f;
    tower.maxHp = 200;
    tower.hp = 50;

    RunSeconds(1.0);
    EXPECT_EQ(tower.hp, 55);
    RunSeconds(1.0);
    EXPECT_EQ(tower.hp, 60) << "truncate(60.5)";
    tower.hp = 199;
    RunSeconds(2.0);
    EXPECT_EQ(tower.hp, 200);
}

TEST_F(GameplayTowerTest, AHitWakesTheTowerAndItsGuardsAndShowsTheBar)
{
    GameplayTower& barracks = PlaceTower("Barracks", {4.0f, 0.0f});
    auto* guards = barracks.GetSceneObject().GetComponentInChildren<Gameplay::RoundSpawnBehavior>();
    guards->RunRoundBehavior();
    ASSERT_EQ(guards->minionList.size(), 3u);
    ASSERT_FALSE(guards->minionList.front()->isActive);
    GameplayMinion& bone = Spawn(std::string(PLAYER_FOLDER) + "Bone", {-6.0f, 0.0f});

    barracks.TakeDamage(30, &bone, false);

    EXPECT_TRUE(barracks.isActive);
    EXPECT_EQ(barracks.hp, barracks.maxHp - 30);
    EXPECT_TRUE(barracks.bar->ActiveSelf());
    for (const auto& guard : guards->minionList)
    {
        EXPECT_TRUE(guard->isActive);
    }
}

TEST_F(GameplayTowerTest, AFallenTowerWakesTheTowerWaitingOnItOnlyWhenTheLastOfItsListFalls)
{
    GameplayTower& north = PlaceTower("WatchTower", {0.0f, 2.0f});
    GameplayTower& south = PlaceTower("WatchTower", {0.0f, -2.0f});
    GameplayTower& mage = PlaceTower("MageTower", {6.0f, 0.0f});
    mage.activeList = {&north, &south};
    ASSERT_FALSE(mage.isActive);

    north.TakeDamage(north.hp, nullptr, false);
    platform->RunFrames(2);
    EXPECT_TRUE(north.isDead);
    EXPECT_FALSE(mage.isActive);

    south.TakeDamage(south.hp, nullptr, false);
    platform->RunFrames(2);
    EXPECT_TRUE(mage.isActive);
}

TEST_F(GameplayTowerTest, AFallenTowerIsARuinWithoutBodyGunOrCollider)
{
    GameplayTower& tower = PlaceTower("WatchTower", {0.0f, 0.0f});

    tower.TakeDamage(tower.hp + 5, nullptr, false);

    EXPECT_TRUE(tower.isDead);
    EXPECT_EQ(tower.hp, 0);
    EXPECT_FALSE(tower.sprite->GetSceneObject().ActiveInHierarchy());
    EXPECT_TRUE(tower.deadSprite->GetSceneObject().ActiveInHierarchy());
    EXPECT_FALSE(tower.colliderComponent->Enabled());
    EXPECT_EQ(tower.GetSceneObject().GetComponentInChildren<Gameplay::GameplayTowerShooter>(), nullptr);
    EXPECT_FALSE(tower.bar->ActiveSelf());
}

/// The decisive tower, or another one, falling with the technology that releases two bones.
class TowerFallTest : public GameplayTowerTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(TowerFallTest, OnlyTheDecisiveTowersFallWinsTheBattleAndItNeitherShakesTheCameraNorReleasesBones)
{
    const bool decisive = GetParam();
    Core::RogueManager::Instance()->roguePropDestroyTowerBoneCount = 2;
    Core::RogueManager::Instance()->bonePrefab = &Template(std::string(PLAYER_FOLDER) + "Bone");
    Battle().StartBattle(0);
    FinishBanner();
    GameplayTower& tower = PlaceTower(decisive ? "Castle" : "WatchTower", {0.0f, 0.0f});
    tower.checkWin = decisive;
    const Engine::SceneObject& camera = Game().mainCamera->GetSceneObject();

    tower.TakeDamage(tower.hp, nullptr, false);

    EXPECT_EQ(wins, decisive ? 1 : 0);
    EXPECT_EQ(Battle().isBattleFinished, decisive);
    EXPECT_EQ(Engine::TweenManager::IsTweening(camera), !decisive);
    EXPECT_EQ(PlayerMinions(), decisive ? 0 : 2);
}

INSTANTIATE_TEST_SUITE_P(Towers, TowerFallTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return info.param ? "Decisive" : "Ordinary"; });

TEST_F(GameplayTowerTest, HitsAfterTheBattleIsDecidedLeaveTowersAlone)
{
    GameplayTower& tower = PlaceTower("Barracks", {0.0f, 0.0f});
    Battle().isBattleFinished = true;

    tower.TakeDamage(100, nullptr, false);

    EXPECT_EQ(tower.hp, tower.maxHp);
    EXPECT_FALSE(tower.isActive);
}

} // namespace
} // namespace GameTests
