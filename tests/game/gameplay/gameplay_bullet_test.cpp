#include "engine/physics/rigidbody_2d.h"
#include "game/gameplay/battlefield_spawn.h"
#include "game/gameplay/gameplay_bullet.h"
#include "tests/game/battle_fixture.h"

#include <string>

namespace GameTests
{
namespace
{

using Gameplay::GameplayBullet;
using Gameplay::GameplayMinion;

struct LaunchCase
{
    const char* name;
    float speed;
    Engine::Vector2 target;
    Engine::Vector2 shooter;
    Engine::Vector2 velocity;
};

class LaunchTest : public ::testing::TestWithParam<LaunchCase>
{
};

// The expected velocities were worked out step by step in single precision, apart from the code.
TEST_P(LaunchTest, TheArcFollowsTheHandTunedCorrections)
{
    const LaunchCase& c = GetParam();

    const Engine::Vector2 velocity = GameplayBullet::LaunchVelocity(c.speed, c.target, c.shooter);

    EXPECT_NEAR(velocity.x, c.velocity.x, 1e-4f);
    EXPECT_NEAR(velocity.y, c.velocity.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchTest,
    ::testing::Values(
        LaunchCase{"StraightAboveTakesBothSteepCorrectionsAndGoesRight",
                   5.0f,
                   {0.0f, 1.0f},
                   {0.0f, 0.0f},
                   {0.81696f, 4.89226f}},
        LaunchCase{"LevelAndFarIsNotCorrected", 6.0f, {5.0f, 0.0f}, {0.0f, 0.0f}, {9.60429f, 2.78524f}},
        LaunchCase{
            "CloseBelowSlowsDownAndGoesLeft", 5.0f, {-2.0f, -1.0f}, {0.0f, 0.0f}, {-5.13443f, -0.74955f}},
        LaunchCase{"HighAndNearIsLiftedOnce", 5.0f, {1.5f, 2.0f}, {0.0f, 0.0f}, {4.69914f, 6.91431f}},
        LaunchCase{"FromAnywhereOnTheField", 4.0f, {3.0f, -0.5f}, {1.0f, 0.5f}, {4.18782f, 0.09299f}}),
    [](const ::testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.name); });

TEST(LaunchEdgeTest, ATargetOnTheShooterLeavesTheProjectileToFall)
{
    EXPECT_EQ(GameplayBullet::LaunchVelocity(5.0f, {1.0f, 1.0f}, {1.0f, 1.0f}), Engine::Vector2::Zero());
}

class GameplayBulletTest : public BattleFixture
{
protected:
    void SetUp() override
    {
        StartBattleGame();
        shooter = &Spawn(std::string(PLAYER_FOLDER) + "BoneArcher", {-8.0f, 5.0f});
    }

    /// A player arrow of `damage` at `at`, flying at `velocity`.
    GameplayBullet& Arrow(Engine::Vector2 at, Engine::Vector2 velocity, int32_t damage)
    {
        Engine::SceneObject* object = Gameplay::SpawnFromPool(&Template("Prefabs/Bullet/Arrow"), at);
        auto* bullet = object->GetComponent<GameplayBullet>();
        bullet->attackerConfig = shooter;
        bullet->damage = damage;
        bullet->rigidbodyComponent->SetVelocity(velocity);
        return *bullet;
    }

    GameplayMinion& Footman(Engine::Vector2 at) { return Spawn(std::string(ENEMY_FOLDER) + "Footman", at); }

    GameplayMinion* shooter = nullptr;
};

TEST_F(GameplayBulletTest, AProjectileHurtsTheFirstBodyOnItsWayAndGoesBackToThePool)
{
    GameplayMinion& first = Footman({1.0f, 0.0f});
    GameplayMinion& second = Footman({2.0f, 0.0f});
    GameplayBullet& arrow = Arrow({0.0f, 0.2f}, {10.0f, 0.0f}, 7);

    RunSeconds(0.5);

    EXPECT_EQ(first.hp, first.maxHp - 7);
    EXPECT_EQ(second.hp, second.maxHp);
    EXPECT_FALSE(arrow.GetSceneObject().ActiveSelf());
}

TEST_F(GameplayBulletTest, AProjectileInsideTwoBodiesAtOnceHurtsOnlyOne)
{
    GameplayMinion& first = Footman({1.0f, 0.0f});
    GameplayMinion& second = Footman({1.3f, 0.0f});
    Arrow({1.15f, 0.2f}, Engine::Vector2::Zero(), 7);

    platform->RunFrames(2);

    EXPECT_EQ((first.maxHp - first.hp) + (second.maxHp - second.hp), 7);
}

TEST_F(GameplayBulletTest, AProjectileThatFliesOnHurtsEveryBodyOnItsWayWithItsWeakening)
{
    GameplayMinion& first = Footman({1.0f, 0.0f});
    GameplayMinion& second = Footman({2.0f, 0.0f});
    GameplayBullet& arrow = Arrow({0.0f, 0.2f}, {10.0f, 0.0f}, 7);
    arrow.dontDestroyAfterHit = true;
    arrow.deBuffExDamage = 2;

    RunSeconds(0.5);

    EXPECT_EQ(first.hp, first.maxHp - 7);
    EXPECT_EQ(second.hp, second.maxHp - 7);
    EXPECT_EQ(second.deBuffExDamage, 2);
}

TEST_F(GameplayBulletTest, ProjectilesTurnAlongTheirFlight)
{
    GameplayBullet& arrow = Arrow({0.0f, 0.0f}, {0.0f, 3.0f}, 1);

    platform->RunFrames(2);

    EXPECT_NEAR(arrow.GetTransform().Rotation(), 90.0f, 3.0f);
}

} // namespace
} // namespace GameTests
