#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/common/battlefield_sorting.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/core/rogue_manager.h"
#include "game/core/upgrade_manager.h"
#include "game/gameplay/gameplay_minion.h"
#include "tests/game/gameplay/battlefield_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using Gameplay::GameplayMinion;

class MinionNumbersTest : public GameTests::BattlefieldFixture
{
};

TEST_F(MinionNumbersTest, StarsAndUpgradesCompoundWithTruncationAtEachStep)
{
    Core::GameManager::Instance()->starUpgradePropMinionMaxHp = 1.2f;
    auto& upgrades = *Core::UpgradeManager::Instance();
    upgrades.upgradePropMinionMaxHp = 0.1f;
    upgrades.upgradeLevelMinionMaxHp = 1;
    TemplateMinion(std::string(PLAYER_FOLDER) + "Bone").baseMaxHp = 100;
    GameplayMinion& bone = SpawnPlayer("Bone", {0.0f, 0.0f});

    bone.currentStars = 2;
    bone.RefreshHpAndAtk();

    EXPECT_EQ(bone.GetOriginHp(2), 144);
    EXPECT_EQ(bone.maxHp, 158);
    EXPECT_EQ(bone.hp, 158);
}

TEST_F(MinionNumbersTest, AttackGrowsWithStarsAndUpgradesButNotWithTheDamageTechnology)
{
    Core::GameManager::Instance()->starUpgradePropMinionAtk = 1.5f;
    auto& upgrades = *Core::UpgradeManager::Instance();
    upgrades.upgradePropMinionAtk = 0.25f;
    upgrades.upgradeLevelMinionAtk = 2;
    Core::RogueManager::Instance()->roguePropMinionDamageModify = 1.0f;
    TemplateMinion(std::string(PLAYER_FOLDER) + "Bone").baseAttack = 10;
    GameplayMinion& bone = SpawnPlayer("Bone", {0.0f, 0.0f});

    bone.currentStars = 1;
    bone.RefreshHpAndAtk();

    EXPECT_EQ(bone.GetOriginAtk(1), 15);
    EXPECT_EQ(bone.attack, 22);
}

TEST_F(MinionNumbersTest, TheHitPointTechnologyAddsToTheMultiplier)
{
    Core::RogueManager::Instance()->roguePropMinionMaxHpModify = 0.5f;
    TemplateMinion(std::string(PLAYER_FOLDER) + "Bone").baseMaxHp = 60;

    EXPECT_EQ(SpawnPlayer("Bone", {0.0f, 0.0f}).maxHp, 90);
}

TEST_F(MinionNumbersTest, EnemiesTakeTheStrengthOfTheCurrentLevel)
{
    auto& levels = *Core::LevelManager::Instance();
    levels.levelBoostList = {1.0f, 1.5f};
    levels.currentLevel = 1;
    GameplayMinion& footmanTemplate = TemplateMinion(std::string(ENEMY_FOLDER) + "Footman");
    footmanTemplate.baseMaxHp = 90;
    footmanTemplate.baseAttack = 9;

    GameplayMinion& footman = SpawnEnemy("Footman", {0.0f, 0.0f});

    EXPECT_EQ(footman.group, Core::MinionGroup::Enemy);
    EXPECT_EQ(footman.maxHp, 135);
    EXPECT_EQ(footman.hp, 135);
    EXPECT_EQ(footman.attack, 13);
    EXPECT_TRUE(footman.sprite->FlipX());
}

TEST_F(MinionNumbersTest, ALevelWithoutStrengthEntryLeavesEnemiesAtTheirBase)
{
    Core::LevelManager& levels = *Core::LevelManager::Instance();
    levels.currentLevel = static_cast<int32_t>(levels.levelBoostList.size());
    GameplayMinion& footman = SpawnEnemy("Footman", {0.0f, 0.0f});

    EXPECT_EQ(footman.maxHp, footman.baseMaxHp);
}

TEST_F(MinionNumbersTest, ACostAboveFourMakesABigMinion)
{
    GameplayMinion& minionTemplate = TemplateMinion(std::string(PLAYER_FOLDER) + "Demon");
    minionTemplate.mpCost = 5;
    EXPECT_TRUE(SpawnPlayer("Demon", {0.0f, 0.0f}).isBigMinion);
    minionTemplate.mpCost = 4;
    EXPECT_FALSE(SpawnPlayer("Demon", {0.0f, 2.0f}).isBigMinion);
}

TEST_F(MinionNumbersTest, ADoubledMinionFallsBackToFullHealthAtTheNextRegenerationTick)
{
    TemplateMinion(std::string(PLAYER_FOLDER) + "Zombie").baseMaxHp = 100;
    GameplayMinion& zombie = SpawnPlayer("Zombie", {0.0f, 0.0f});
    const int32_t attack = zombie.attack;

    zombie.Double();
    EXPECT_EQ(zombie.hp, 200);
    EXPECT_EQ(zombie.maxHp, 100);
    EXPECT_EQ(zombie.attack, 2 * attack);
    EXPECT_FLOAT_EQ(zombie.GetTransform().LocalScale(), 1.5f);

    platform->RunFor(1.05);
    EXPECT_EQ(zombie.hp, 100);
}

TEST_F(MinionNumbersTest, RegenerationAddsTheTechnologyAmountEverySecondUpToFullHealth)
{
    Core::RogueManager::Instance()->roguePropMinionRecover = 7;
    GameplayMinion& footman = SpawnEnemy("Footman", {0.0f, 0.0f});
    footman.hp = footman.maxHp - 10;

    platform->RunFor(1.05);
    EXPECT_EQ(footman.hp, footman.maxHp - 3);
    platform->RunFor(1.0);
    EXPECT_EQ(footman.hp, footman.maxHp);
}

TEST_F(MinionNumbersTest, ARespawnClearsTheStateOfItsLastLife)
{
    GameplayMinion& bone = SpawnPlayer("Bone", {0.0f, 0.0f});
    bone.Double();
    bone.isAttacking = true;
    bone.isReturning = true;
    bone.moveTarget = &SpawnEnemy("Footman", {3.0f, 0.0f});
    bone.Die();

    GameplayMinion& again = SpawnPlayer("Bone", {0.0f, 0.0f});

    ASSERT_EQ(&again, &bone);
    EXPECT_FALSE(again.isDead);
    EXPECT_FALSE(again.isAttacking);
    EXPECT_FALSE(again.isReturning);
    EXPECT_FALSE(again.isDoubled);
    EXPECT_FALSE(again.moveTarget);
    EXPECT_FALSE(again.isActive);
    EXPECT_EQ(again.hp, again.maxHp);
    EXPECT_FLOAT_EQ(again.GetTransform().LocalScale(), 1.0f);
    EXPECT_FALSE(again.sprite->FlipX());
}

class MinionMovementTest : public GameTests::BattlefieldFixture
{
protected:
    static Engine::Vector2 Velocity(const GameplayMinion& minion)
    {
        return minion.GetComponent<Engine::Rigidbody2D>()->Velocity();
    }
    static bool ColliderOn(const GameplayMinion& minion) { return minion.colliderComponent->Enabled(); }
    static void ExpectVelocity(const GameplayMinion& minion, Engine::Vector2 expected)
    {
        EXPECT_NEAR(Velocity(minion).x, expected.x, 1e-4f);
        EXPECT_NEAR(Velocity(minion).y, expected.y, 1e-4f);
    }

    GameplayMinion& Walker(const std::string& name, float speed, Engine::Vector2 position = {0.0f, 0.0f})
    {
        GameplayMinion& minion = SpawnPlayer(name, position);
        minion.speed = speed;
        minion.dashSpeed = 1.0f;
        return minion;
    }
    GameplayMinion& Guard(Engine::Vector2 post, Engine::Vector2 position)
    {
        GameplayMinion& guard = SpawnEnemy("Footman", position);
        guard.speed = 2.0f;
        guard.guardPosition = post;
        return guard;
    }
};

TEST_F(MinionMovementTest, PlayerMinionsMarchRight)
{
    GameplayMinion& bone = Walker("Bone", 2.0f);
    platform->RunFrames(1);

    ExpectVelocity(bone, {2.0f, 0.0f});
    EXPECT_EQ(bone.moveState, "友军，向右走");
    EXPECT_FALSE(bone.sprite->FlipX());
}

TEST_F(MinionMovementTest, SpeedTechnologiesSpeedUpPlayerMinionsAndMeleeOnesMore)
{
    auto& rogue = *Core::RogueManager::Instance();
    rogue.roguePropMinionSpeedModify = 0.5f;
    rogue.roguePropMeleeMinionSpeedModify = 0.25f;
    GameplayMinion& melee = Walker("Bone", 2.0f, {0.0f, 0.0f});
    GameplayMinion& ranged = Walker("BoneArcher", 2.0f, {0.0f, 3.0f});
    GameplayMinion& enemy = Guard({-3.0f, -3.0f}, {0.0f, -3.0f});

    platform->RunFrames(1);

    ExpectVelocity(melee, {3.5f, 0.0f});
    ExpectVelocity(ranged, {3.0f, 0.0f});
    ExpectVelocity(enemy, {-2.0f, 0.0f});
}

TEST_F(MinionMovementTest, AnActiveMinionChasesItsLivingTargetWithItsDash)
{
    GameplayMinion& bone = Walker("Bone", 2.0f);
    bone.ActiveMinion();
    GameplayMinion& target = SpawnEnemy("Footman", {3.0f, 4.0f});
    bone.moveTarget = &target;

    platform->RunFrames(1);

    ExpectVelocity(bone, {0.6f * 3.0f, 0.8f * 3.0f});
    EXPECT_EQ(bone.moveState, "向目标移动，目标=Footman(Clone)");
}

TEST_F(MinionMovementTest, ATargetThatDiedOrVanishedOrAnInactiveChaserFallsBackToMarching)
{
    GameplayMinion& inactive = Walker("Bone", 2.0f, {0.0f, 0.0f});
    GameplayMinion& ofDead = Walker("Bone", 2.0f, {0.0f, 2.0f});
    GameplayMinion& ofHidden = Walker("Bone", 2.0f, {0.0f, 4.0f});
    GameplayMinion& alive = SpawnEnemy("Footman", {4.0f, 0.0f});
    GameplayMinion& dead = SpawnEnemy("Footman", {4.0f, 2.0f});
    GameplayMinion& hidden = SpawnEnemy("Footman", {4.0f, 4.0f});
    dead.isDead = true;
    hidden.GetSceneObject().SetActive(false);
    inactive.moveTarget = &alive;
    ofDead.ActiveMinion();
    ofDead.moveTarget = &dead;
    ofHidden.ActiveMinion();
    ofHidden.moveTarget = &hidden;

    platform->RunFrames(1);

    for (const GameplayMinion* minion : {&inactive, &ofDead, &ofHidden})
    {
        EXPECT_EQ(minion->moveState, "友军，向右走");
        ExpectVelocity(*minion, {2.0f, 0.0f});
    }
}

TEST_F(MinionMovementTest, AFightingMinionStandsWithItsColliderOn)
{
    GameplayMinion& bone = Walker("Bone", 2.0f);
    bone.colliderComponent->SetEnabled(false);
    bone.isAttacking = true;

    platform->RunFrames(1);

    ExpectVelocity(bone, {0.0f, 0.0f});
    EXPECT_TRUE(ColliderOn(bone));
    EXPECT_EQ(bone.moveState, "战斗中");
}

TEST_F(MinionMovementTest, ACarrierWalksHomeLeftWithItsColliderOff)
{
    GameplayMinion& bone = Walker("Bone", 2.0f);
    bone.isReturning = true;
    bone.isAttacking = true;

    platform->RunFrames(1);

    ExpectVelocity(bone, {-2.0f, 0.0f});
    EXPECT_FALSE(ColliderOn(bone));
    EXPECT_TRUE(bone.sprite->FlipX());
    EXPECT_EQ(bone.moveState, "送俘虏");
}

TEST_F(MinionMovementTest, AnEnemyWithoutPostStandsStill)
{
    GameplayMinion& guard = Guard({0.0f, 0.0f}, {2.0f, 1.0f});
    platform->RunFrames(3);

    ExpectVelocity(guard, {0.0f, 0.0f});
    EXPECT_EQ(guard.moveState, "无守备，原地不动");
}

TEST_F(MinionMovementTest, AGuardWithinTwoHundredthsOfItsPostHoldsFacingAsSetUp)
{
    GameplayMinion& guard = Guard({1.0f, 1.0f}, {1.02f, 1.0f});
    guard.guardFaceLeft = false;
    guard.colliderComponent->SetEnabled(false);

    platform->RunFrames(1);

    ExpectVelocity(guard, {0.0f, 0.0f});
    EXPECT_TRUE(ColliderOn(guard));
    EXPECT_FALSE(guard.sprite->FlipX());
    EXPECT_EQ(guard.moveState, "守卫，驻守中");
}

TEST_F(MinionMovementTest, AGuardFartherFromItsPostWalksThereWithItsColliderOff)
{
    GameplayMinion& guard = Guard({1.0f, 1.0f}, {1.021f, 1.0f});

    platform->RunFrames(1);

    ExpectVelocity(guard, {-2.0f, 0.0f});
    EXPECT_FALSE(ColliderOn(guard));
    EXPECT_TRUE(guard.sprite->FlipX());
    EXPECT_EQ(guard.moveState, "守卫，去守备点");
}

TEST_F(MinionMovementTest, AGuardWalksToItsPostAndStopsThere)
{
    GameplayMinion& guard = Guard({1.0f, 1.0f}, {3.0f, 1.0f});

    platform->RunFor(1.5);

    EXPECT_EQ(guard.moveState, "守卫，驻守中");
    EXPECT_NEAR(guard.GetTransform().Position().x, 1.0f, 0.05f);
}

TEST_F(MinionMovementTest, AFrozenMinionNeitherMovesNorRegenerates)
{
    Core::RogueManager::Instance()->roguePropMinionRecover = 5;
    GameplayMinion& bone = Walker("Bone", 2.0f);
    bone.isFreeze = true;
    bone.hp = 1;

    platform->RunFor(1.2);

    EXPECT_EQ(bone.moveState, "");
    EXPECT_EQ(bone.hp, 1);
}

TEST_F(MinionMovementTest, InactiveMinionsAreGreyAndEveryMinionIsDrawnByItsHeight)
{
    GameplayMinion& bone = Walker("Bone", 0.0f, {0.0f, -1.5f});
    platform->RunFrames(1);

    EXPECT_EQ(bone.sprite->GetColor(), (Engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(bone.sprite->SortingOrder(), Core::SortingOrder(bone.GetTransform().Position().y));
}

} // namespace
