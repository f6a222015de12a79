#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "game/core/battle_manager.h"
#include "game/core/game_manager.h"
#include "game/core/rogue_manager.h"
#include "game/core/upgrade_manager.h"
#include "game/gameplay/aoe_damage.h"
#include "game/gameplay/damage_show.h"
#include "game/gameplay/gameplay_minion.h"
#include "tests/game/gameplay/battlefield_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{

using Gameplay::GameplayMinion;

/// One hit on a minion: who hits, the raw damage, the modifiers in force, and the hit points it must
/// remove.
struct DamageCase
{
    const char* name;
    bool enemyHits;
    int32_t damage;
    bool isAoe = false;
    bool isBig = false;
    float hurt = 0.0f;
    float aoeHurt = 0.0f;
    float bigHurt = 0.0f;
    float maxHurtPercent = 0.0f;
    float damageModify = 0.0f;
    int32_t defencePerLevel = 0;
    int32_t defenceLevel = 0;
    int32_t maxHp = 100000;
    int32_t expected = 0;
};

const DamageCase DAMAGE_CASES[] = {
    {.name = "EnemyHitWithoutModifiers", .enemyHits = true, .damage = 37, .expected = 37},
    {.name = "DefenceNeverTakesAHitBelowOne",
     .enemyHits = true,
     .damage = 5,
     .defencePerLevel = 5,
     .defenceLevel = 2,
     .expected = 1},
    {.name = "DefenceIsTakenOffAfterTheFactor",
     .enemyHits = true,
     .damage = 50,
     .hurt = 0.2f,
     .defencePerLevel = 3,
     .defenceLevel = 2,
     .expected = 34},
    {.name = "HurtFactorIsTruncatedInSinglePrecision",
     .enemyHits = true,
     .damage = 1000,
     .hurt = 0.09f,
     .expected = 909},
    {.name = "TruncationIsTowardZero", .enemyHits = true, .damage = 7, .hurt = 0.35f, .expected = 4},
    {.name = "AreaHurtCountsForAreaHitsOnly",
     .enemyHits = true,
     .damage = 100,
     .isAoe = false,
     .aoeHurt = 0.3f,
     .expected = 100},
    {.name = "AreaHurtLowersAreaHits",
     .enemyHits = true,
     .damage = 100,
     .isAoe = true,
     .hurt = 0.1f,
     .aoeHurt = 0.2f,
     .expected = 70},
    {.name = "BigHurtCountsForBigMinionsOnly",
     .enemyHits = true,
     .damage = 40,
     .bigHurt = 0.5f,
     .expected = 40},
    {.name = "BigHurtLowersHitsOnBigMinions",
     .enemyHits = true,
     .damage = 40,
     .isBig = true,
     .bigHurt = 0.5f,
     .expected = 20},
    {.name = "CapHoldsEveryEnemyHitOnAnyMinion",
     .enemyHits = true,
     .damage = 5000,
     .maxHurtPercent = 0.1f,
     .maxHp = 300,
     .expected = 30},
    {.name = "CapLeavesSmallerHits",
     .enemyHits = true,
     .damage = 12,
     .maxHurtPercent = 0.1f,
     .maxHp = 300,
     .expected = 12},
    {.name = "DamageBonusIsIgnoredForEnemyHits",
     .enemyHits = true,
     .damage = 20,
     .damageModify = 0.5f,
     .expected = 20},
    {.name = "PlayerHitWithDamageBonus",
     .enemyHits = false,
     .damage = 20,
     .damageModify = 0.35f,
     .expected = 27},
    {.name = "PlayerBonusIsTruncatedInSinglePrecision",
     .enemyHits = false,
     .damage = 100,
     .damageModify = 0.05f,
     .expected = 104},
    {.name = "PlayerHitsIgnoreDefenceAndCap",
     .enemyHits = false,
     .damage = 50,
     .maxHurtPercent = 0.1f,
     .defencePerLevel = 10,
     .defenceLevel = 3,
     .maxHp = 300,
     .expected = 50},
    {.name = "PlayerHitOfZeroStillRemovesOne", .enemyHits = false, .damage = 0, .expected = 1},
    {.name = "InfiniteProductCountsAsTheLowestAndRemovesOne",
     .enemyHits = false,
     .damage = 1000000,
     .damageModify = std::numeric_limits<float>::infinity(),
     .expected = 1},
};

class DamagePipelineTest : public GameTests::BattlefieldFixture,
                           public ::testing::WithParamInterface<DamageCase>
{
};

TEST_P(DamagePipelineTest, RemovesTheResolvedHitPoints)
{
    const DamageCase& hit = GetParam();
    auto& rogue = *Core::RogueManager::Instance();
    rogue.roguePropMinionHurtModify = hit.hurt;
    rogue.roguePropMinionAoeHurtModify = hit.aoeHurt;
    rogue.roguePropBigMinionHurtModify = hit.bigHurt;
    rogue.roguePropBigMinionMaxHurtPercent = hit.maxHurtPercent;
    rogue.roguePropMinionDamageModify = hit.damageModify;
    auto& upgrades = *Core::UpgradeManager::Instance();
    upgrades.upgradePropMinionDef = hit.defencePerLevel;
    upgrades.upgradeLevelMinionDef = hit.defenceLevel;
    GameplayMinion& attacker =
        hit.enemyHits ? SpawnEnemy("Footman", {5.0f, 3.0f}) : SpawnPlayer("Bone", {5.0f, 3.0f});
    GameplayMinion& victim =
        hit.enemyHits ? SpawnPlayer("Zombie", {-5.0f, -3.0f}) : SpawnEnemy("Knight", {-5.0f, -3.0f});
    victim.maxHp = hit.maxHp;
    victim.hp = hit.maxHp;
    victim.isBigMinion = hit.isBig;

    victim.TakeDamage(hit.damage, &attacker, hit.isAoe);

    EXPECT_EQ(hit.maxHp - victim.hp, hit.expected);
    EXPECT_TRUE(victim.isActive);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagePipelineTest, ::testing::ValuesIn(DAMAGE_CASES),
                         [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

class DamageTest : public GameTests::BattlefieldFixture
{
protected:
    GameplayMinion& Victim() { return SpawnPlayer("Zombie", {-4.0f, 0.0f}); }
    GameplayMinion& EnemyAttacker() { return SpawnEnemy("Footman", {4.0f, 0.0f}); }

    /// The text of the number taken from the pool last.
    static Engine::WorldText* LastNumber()
    {
        Engine::SceneObject* holder = Engine::SceneObject::Find("DamageShow(Pool)");
        if (holder == nullptr || holder->ChildCount() == 0)
        {
            return nullptr;
        }
        return holder->GetChild(holder->ChildCount() - 1).GetComponent<Gameplay::DamageShow>()->tmp.Get();
    }
    /// The object of that number, which the pool takes back.
    static Engine::SceneObject& LastNumberObject() { return *LastNumber()->GetSceneObject().Parent(); }
};

TEST_F(DamageTest, HitsOnDeadInactiveOrSpentUnitsAndAfterTheBattleAreIgnored)
{
    GameplayMinion& attacker = EnemyAttacker();
    GameplayMinion& dead = Victim();
    dead.isDead = true;
    GameplayMinion& spent = SpawnPlayer("Zombie", {-4.0f, 2.0f});
    spent.hp = 0;
    GameplayMinion& sleeping = SpawnPlayer("Zombie", {-4.0f, -2.0f});
    sleeping.GetSceneObject().SetActive(false);
    const int32_t sleepingHp = sleeping.hp;
    const int32_t deadHp = dead.hp;

    dead.TakeDamage(10, &attacker, false);
    spent.TakeDamage(10, &attacker, false);
    sleeping.TakeDamage(10, &attacker, false);

    EXPECT_EQ(dead.hp, deadHp);
    EXPECT_EQ(spent.hp, 0);
    EXPECT_EQ(sleeping.hp, sleepingHp);

    GameplayMinion& late = SpawnPlayer("Zombie", {-4.0f, 4.0f});
    Core::BattleManager::Instance()->isBattleFinished = true;
    const int32_t lateHp = late.hp;
    late.TakeDamage(10, &attacker, false);
    EXPECT_EQ(late.hp, lateHp);
}

TEST_F(DamageTest, ANumberShowsTheHitInTheAttackersColour)
{
    GameplayMinion& enemy = EnemyAttacker();
    GameplayMinion& minion = Victim();

    minion.TakeDamage(12, &enemy, false);
    ASSERT_NE(LastNumber(), nullptr);
    EXPECT_EQ(LastNumber()->Text(), "12");
    EXPECT_EQ(LastNumber()->GetColor(), Engine::Color::Red());

    enemy.TakeDamage(7, &minion, false);
    EXPECT_EQ(LastNumber()->Text(), "7");
    EXPECT_EQ(LastNumber()->GetColor(), Engine::Color::White());
}

TEST_F(DamageTest, NumbersReturnToThePoolWhenTheirTimeIsUp)
{
    GameplayMinion& minion = Victim();
    minion.TakeDamage(12, &EnemyAttacker(), false);
    Engine::SceneObject& number = LastNumberObject();

    platform->RunFor(
        Core::GameManager::Instance()->damageShowPrefab->GetComponent<Gameplay::DamageShow>()->time + 0.1);

    EXPECT_FALSE(number.ActiveSelf());
}

TEST_F(DamageTest, TheNumbersOfHitsInARowRiseApartInsteadOfCoveringEachOther)
{
    GameplayMinion& minion = Victim();
    GameplayMinion& enemy = EnemyAttacker();
    minion.TakeDamage(12, &enemy, false);
    const Engine::WorldText& first = *LastNumber();
    platform->RunFor(0.25);

    minion.TakeDamage(12, &enemy, false);
    const Engine::WorldText& second = *LastNumber();
    ASSERT_NE(&first, &second);
    platform->RunFrames(1);

    const float apart = first.GetTransform().Position().y - second.GetTransform().Position().y;
    EXPECT_GT(apart, first.Style().fontSize) << "the earlier number stands a line above the later one";
}

TEST_F(DamageTest, TheNumbersOfNeighboursHitTogetherStandOneAboveTheOther)
{
    GameplayMinion& enemy = EnemyAttacker();
    GameplayMinion& first = Victim();
    GameplayMinion& second = SpawnPlayer("Zombie", {-3.8f, 0.05f});
    GameplayMinion& third = SpawnPlayer("Zombie", {-4.1f, -0.05f});
    std::vector<const Engine::WorldText*> numbers;
    for (GameplayMinion* victim : {&first, &second, &third})
    {
        victim->TakeDamage(12, &enemy, false);
        numbers.push_back(LastNumber());
    }
    platform->RunFrames(1);

    for (size_t i = 0; i < numbers.size(); ++i)
    {
        for (size_t j = i + 1; j < numbers.size(); ++j)
        {
            const float apart =
                std::abs(numbers[i]->GetTransform().Position().y - numbers[j]->GetTransform().Position().y);
            EXPECT_GE(apart, numbers[i]->Style().fontSize * 0.99f) << i << " and " << j;
        }
    }
}

TEST_F(DamageTest, WithNumbersSwitchedOffNothingShowsAndTheNumberGoesBackAfterOneFrame)
{
    Core::GameManager::Instance()->damageShow = false;
    GameplayMinion& minion = Victim();
    minion.TakeDamage(12, &EnemyAttacker(), false);
    Engine::SceneObject& number = LastNumberObject();
    EXPECT_EQ(LastNumber()->Text(), "");

    platform->RunFrames(1);

    EXPECT_FALSE(number.ActiveSelf());
}

TEST_F(DamageTest, AHitFlashesTheBodyRedAndBack)
{
    GameplayMinion& minion = Victim();
    minion.ActiveMinion();

    minion.TakeDamage(1, &EnemyAttacker(), false);
    platform->RunFrames(2);
    const Engine::Color flashing = minion.sprite->GetColor();
    EXPECT_EQ(flashing.r, 1.0f);
    EXPECT_LT(flashing.g, 1.0f);
    EXPECT_LT(flashing.b, 1.0f);

    platform->RunFor(4 * Gameplay::GameplayUnit::FLASH_SECONDS);
    EXPECT_EQ(minion.sprite->GetColor(), Engine::Color::White());
}

class AoeDamageTest : public GameTests::BattlefieldFixture
{
};

TEST_F(AoeDamageTest, ARingSparesItsSideAndTheDirectlyHitBody)
{
    GameplayMinion& shooter = SpawnPlayer("BoneArcher", {-3.0f, 0.0f});
    GameplayMinion& struck = SpawnEnemy("Knight", {0.0f, 0.0f});
    GameplayMinion& nearby = SpawnEnemy("Knight", {0.6f, 0.0f});
    GameplayMinion& friendly = SpawnPlayer("Zombie", {-0.6f, 0.0f});
    GameplayMinion& far = SpawnEnemy("Knight", {4.0f, 0.0f});
    nearby.deBuffExDamage = 2;
    const int32_t full = struck.hp;
    const int32_t friendlyFull = friendly.hp;

    Gameplay::AoeDamage::Create({0.0f, 0.0f}, &struck.sprite->GetSceneObject(), 10, 2.0f, &shooter);

    EXPECT_EQ(struck.hp, full);
    EXPECT_EQ(nearby.hp, full - 12);
    EXPECT_EQ(friendly.hp, friendlyFull);
    EXPECT_EQ(far.hp, full);
}

TEST_F(AoeDamageTest, ADeathRingHurtsEveryEnemyInRange)
{
    GameplayMinion& bomber = SpawnPlayer("BoneBomber", {-3.0f, 0.0f});
    GameplayMinion& first = SpawnEnemy("Knight", {0.0f, 0.0f});
    GameplayMinion& second = SpawnEnemy("Knight", {0.5f, 0.3f});
    const int32_t full = first.hp;

    Gameplay::AoeDamage::Create({0.0f, 0.0f}, nullptr, 10, 2.0f, &bomber);

    EXPECT_EQ(first.hp, full - 10);
    EXPECT_EQ(second.hp, full - 10);
}

TEST_F(AoeDamageTest, TheRingFadesAndReturnsToThePool)
{
    GameplayMinion& bomber = SpawnPlayer("BoneBomber", {-3.0f, 0.0f});
    Gameplay::AoeDamage::Create({0.0f, 0.0f}, nullptr, 10, 2.0f, &bomber);
    Engine::SceneObject* ring = Engine::SceneObject::Find("AoeDamage(Clone)");
    ASSERT_NE(ring, nullptr);
    EXPECT_FLOAT_EQ(ring->GetTransform().LocalScale(), 2.0f);

    platform->RunFor(1.3);

    EXPECT_FALSE(ring->ActiveSelf());
}

} // namespace
