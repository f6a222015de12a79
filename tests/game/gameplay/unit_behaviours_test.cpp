#include "engine/core/scene.h"
#include "game/core/rogue_manager.h"
#include "game/gameplay/attack_behavior.h"
#include "game/gameplay/gameplay_bullet.h"
#include "game/gameplay/gameplay_tower_shooter.h"
#include "game/gameplay/sight_behavior.h"
#include "tests/game/battle_fixture.h"

#include <string>
#include <vector>

namespace GameTests
{
namespace
{

using Gameplay::GameplayMinion;
using Gameplay::GameplayTower;

class UnitBehavioursTest : public BattleFixture
{
protected:
    void SetUp() override
    {
        StartBattleGame();
        ClearField();
    }

    static GameplayMinion& Player(const std::string& name, Engine::Vector2 at)
    {
        return Spawn(std::string(PLAYER_FOLDER) + name, at);
    }
    static GameplayMinion& Enemy(const std::string& name, Engine::Vector2 at)
    {
        return Spawn(std::string(ENEMY_FOLDER) + name, at);
    }
    /// A minion that stays where it is put.
    static GameplayMinion& StandingPlayer(const std::string& name, Engine::Vector2 at)
    {
        GameplayMinion& minion = Player(name, at);
        minion.speed = 0.0f;
        minion.dashSpeed = 0.0f;
        return minion;
    }
};

/// Which of two equally distant objects wins, by the order they came into range.
class NearestTieTest : public UnitBehavioursTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(NearestTieTest, TheSightFollowsTheEquallyNearObjectThatEnteredFirst)
{
    const bool upperFirst = GetParam();
    GameplayMinion& bone = StandingPlayer("Bone", {0.0f, 0.0f});
    GameplayMinion& nearest = Enemy("Footman", {1.5f, 0.0f});
    platform->RunFrames(2);
    ASSERT_EQ(bone.moveTarget.Get(), &nearest);
    GameplayMinion& first = Enemy("Footman", {2.5f, upperFirst ? 1.0f : -1.0f});
    platform->RunFrames(2);
    GameplayMinion& second = Enemy("Footman", {2.5f, upperFirst ? -1.0f : 1.0f});
    platform->RunFrames(2);

    nearest.Die();

    EXPECT_EQ(bone.moveTarget.Get(), &first);
    EXPECT_NE(bone.moveTarget.Get(), &second);
}

INSTANTIATE_TEST_SUITE_P(EntryOrder, NearestTieTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return info.param ? "UpperFirst" : "LowerFirst"; });

TEST_F(UnitBehavioursTest, AStrictlyNearerLaterObjectBeatsAnEarlierOne)
{
    GameplayMinion& bone = StandingPlayer("Bone", {0.0f, 0.0f});
    GameplayMinion& nearest = Enemy("Footman", {1.2f, 0.0f});
    platform->RunFrames(2);
    GameplayMinion& far = Enemy("Footman", {3.0f, 0.0f});
    platform->RunFrames(2);
    GameplayMinion& near = Enemy("Footman", {2.0f, 0.5f});
    platform->RunFrames(2);

    nearest.Die();

    EXPECT_EQ(bone.moveTarget.Get(), &near);
    EXPECT_NE(bone.moveTarget.Get(), &far);
}

TEST_F(UnitBehavioursTest, ATowersGunTakesTheNearestMinionWhenItsTargetLeaves)
{
    GameplayTower& tower = PlaceTower("WatchTower", {0.0f, 0.0f});
    auto* gun = tower.GetSceneObject().GetComponentInChildren<Gameplay::GameplayTowerShooter>();
    ASSERT_NE(gun, nullptr);
    GameplayMinion& first = StandingPlayer("Bone", {-2.0f, 0.8f});
    platform->RunFrames(2);
    GameplayMinion& farther = StandingPlayer("Bone", {-3.0f, 0.8f});
    GameplayMinion& nearer = StandingPlayer("Bone", {-1.5f, 0.8f});
    platform->RunFrames(2);
    ASSERT_EQ(gun->CurrentTarget(), &first.GetSceneObject());

    first.Die();

    EXPECT_EQ(gun->CurrentTarget(), &nearer.GetSceneObject());
    EXPECT_NE(gun->CurrentTarget(), &farther.GetSceneObject());
}

TEST_F(UnitBehavioursTest, AnInactiveTowersGunNeverFires)
{
    GameplayTower& tower = PlaceTower("MageTower", {0.0f, 0.0f});
    ASSERT_FALSE(tower.isActive);
    GameplayMinion& bone = StandingPlayer("Bone", {-2.0f, 0.5f});

    RunSeconds(6.0);

    EXPECT_EQ(bone.hp, bone.maxHp);
    EXPECT_EQ(Engine::FindObjectsOfType<Gameplay::GameplayBullet>().size(), 0u);
}

/// Seconds between the first blows of a Bone on a building, with the attack-speed technology at
/// `modify`.
struct BlowIntervalCase
{
    float modify;
    float interval;
};

class BlowIntervalTest : public UnitBehavioursTest, public ::testing::WithParamInterface<BlowIntervalCase>
{
};

TEST_P(BlowIntervalTest, ThePlayersBlowsComeFasterWithTheAttackSpeedTechnology)
{
    Core::RogueManager::Instance()->roguePropAttackIntervalModify = GetParam().modify;
    GameplayTower& barracks = PlaceTower("Barracks", {1.0f, 0.0f});
    GameplayMinion& bone = Player("Bone", {-0.5f, -0.5f});
    bone.ActiveMinion();
    ASSERT_FLOAT_EQ(bone.attackInterval, 1.0f);

    std::vector<double> blows;
    int32_t lastHp = barracks.hp;
    for (int frame = 0; frame < 200 && blows.size() < 3; ++frame)
    {
        platform->RunFrames(1);
        if (barracks.hp != lastHp)
        {
            blows.push_back(Engine::Time::CurrentTime());
            lastHp = barracks.hp;
        }
    }

    ASSERT_EQ(blows.size(), 3u);
    EXPECT_NEAR(blows[1] - blows[0], GetParam().interval, FRAME_SECONDS * 1.01);
    EXPECT_NEAR(blows[2] - blows[1], GetParam().interval, FRAME_SECONDS * 1.01);
}

INSTANTIATE_TEST_SUITE_P(Cases, BlowIntervalTest,
                         ::testing::Values(BlowIntervalCase{0.0f, 1.0f}, BlowIntervalCase{1.0f, 0.5f}));

TEST_F(UnitBehavioursTest, AMinionThatIgnoresMinionsWalksPastThemAndBlowsItselfUpOnATower)
{
    GameplayTower& barracks = PlaceTower("Barracks", {5.0f, 0.0f});
    GameplayMinion& footman = Enemy("Footman", {1.5f, 0.0f});
    GameplayMinion& bomber = Player("BoneBomber", {0.0f, 0.0f});
    bomber.ActiveMinion();

    ASSERT_TRUE(RunUntil([&] { return bomber.isDead; }, 8.0));

    EXPECT_EQ(footman.hp, footman.maxHp) << "passed by";
    // The blow, then the death ring of the same attack.
    EXPECT_EQ(barracks.hp, barracks.maxHp - 2 * bomber.attack);
}

/// An area ring at each blow, or at none.
class BlowRingTest : public UnitBehavioursTest, public ::testing::WithParamInterface<int32_t>
{
};

TEST_P(BlowRingTest, TheRingChanceDecidesWhetherABlowAlsoHurtsTheUnitsAround)
{
    GameplayTower& barracks = PlaceTower("Barracks", {1.0f, 0.0f});
    GameplayMinion& bystander = Enemy("Footman", {2.2f, 0.6f});
    GameplayMinion& bone = Player("Bone", {-0.5f, -0.5f});
    auto* melee = bone.GetSceneObject().GetComponentInChildren<Gameplay::AttackBehavior>();
    melee->aoeChance = GetParam();
    melee->aoeSize = 3.0f;
    melee->aoeDamageModify = 0.5f;
    bone.ActiveMinion();

    ASSERT_TRUE(RunUntil([&] { return barracks.hp <= barracks.maxHp - 2 * bone.attack; }, 5.0));

    const int32_t ringHits = (bystander.maxHp - bystander.hp) / (bone.attack / 2);
    EXPECT_EQ(ringHits, GetParam() == 10000 ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Chances, BlowRingTest, ::testing::Values(0, 10000));

} // namespace
} // namespace GameTests
