#include "engine/prefs/save_store.h"
#include "engine/tween/tween_manager.h"
#include "game/core/rogue_manager.h"
#include "game/core/upgrade_manager.h"
#include "game/ui/ui_upgrade_panel.h"
#include "game/ui/upgrade_entry.h"
#include "runtime/random.h"
#include "tests/game/battle_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace GameTests::UpgradeManagerTests
{
namespace
{

using Core::UpgradeManager;

class UpgradeManagerTest : public BattleFixture
{
protected:
    void SetUp() override
    {
        StartBattleGame();
        Levels().savePointLevelIdxList = {0, 10, 25};
        Levels().levelList.assign(40, Levels().levelList.front());
        // Enemies at their base strength, so that a weakening shows on the base numbers.
        Levels().levelBoostList.assign(40, 1.0f);
    }

    static UpgradeManager& Upgrades() { return *UpgradeManager::Instance(); }
    static void SetAll(int32_t level)
    {
        for (int32_t kind = 1; kind <= UpgradeManager::KIND_COUNT; ++kind)
        {
            Upgrades().SetLevel(kind, level);
        }
    }
};

TEST_F(UpgradeManagerTest, EveryKindCapsAtTheFirstLevelOfTheWorldAfterTheSavePoint)
{
    struct CapCase
    {
        int32_t savePoint;
        int32_t cap;
    };
    // In the last world the length is unknown (−1): the cap falls to the save point − 1.
    for (const CapCase c : {CapCase{0, 10}, CapCase{10, 25}, CapCase{25, 24}})
    {
        Levels().savePoint = c.savePoint;
        EXPECT_EQ(Upgrades().MaxLevel(), c.cap) << "save point " << c.savePoint;
        for (int32_t kind = 1; kind <= UpgradeManager::KIND_COUNT; ++kind)
        {
            Upgrades().SetLevel(kind, c.cap - 1);
            EXPECT_FALSE(Upgrades().IsMaxLevel(kind)) << kind;
            Upgrades().SetLevel(kind, c.cap);
            EXPECT_TRUE(Upgrades().IsMaxLevel(kind)) << kind;
        }
        EXPECT_TRUE(Upgrades().AllUpgradeIsMaxLevel());
        SetAll(0);
    }
    EXPECT_FALSE(Upgrades().IsMaxLevel(0));
    EXPECT_FALSE(Upgrades().IsMaxLevel(10));
}

TEST_F(UpgradeManagerTest, InTheLastWorldNoPurchaseIsLeftOnceEveryKindIsAtTheSavePointLessOne)
{
    Levels().savePoint = 25;
    SetAll(24);

    Upgrades().RandomUpgrade();

    EXPECT_EQ(Upgrades().GetTotalUpgradeLevel(), 9 * 24);
    EXPECT_EQ(CountLog("Save Succeed!!"), 0) << "nothing bought, nothing saved";
}

TEST_F(UpgradeManagerTest, APurchaseRaisesOnlyTheKindsBelowTheirCap)
{
    SetAll(10);
    Upgrades().upgradeLevelMinionDef = 3;

    for (int purchase = 0; purchase < 7; ++purchase)
    {
        Upgrades().RandomUpgrade();
    }

    EXPECT_EQ(Upgrades().upgradeLevelMinionDef, 10);
    EXPECT_EQ(Upgrades().GetTotalUpgradeLevel(), 9 * 10);
    EXPECT_EQ(Engine::SaveStore(SavePath()).GetInt("upgradeLevelMinionDef"), 10) << "each purchase saves";
}

TEST_F(UpgradeManagerTest, APurchaseDrawsEachUncappedKindAboutEquallyOften)
{
    Levels().savePointLevelIdxList = {0, 100000};
    Upgrades().upgradeLevelGold = 100000;
    Upgrades().upgradeLevelLegendTech = 100000;
    Runtime::GameRandom().Reseed(7);
    // Every purchase saves, so the sample stays small.
    constexpr int PURCHASES = 700;

    for (int purchase = 0; purchase < PURCHASES; ++purchase)
    {
        Upgrades().RandomUpgrade();
    }

    // Seven open kinds, a hundred each on average; about 4.5 standard deviations either way.
    for (const int32_t kind : {1, 2, 3, 4, 7, 8, 9})
    {
        EXPECT_NEAR(Upgrades().Level(kind), PURCHASES / 7, 42) << "kind " << kind;
    }
    EXPECT_EQ(Upgrades().upgradeLevelGold, 100000);
}

TEST_F(UpgradeManagerTest, RaisingAKindShakesItsEntryOnTheUpgradeScreenAndSettlesBackToItsSize)
{
    // The upgrade screen of the game's UI layer, with entries of the test's own.
    ASSERT_NE(UI::UIUpgradePanel::Instance(), nullptr);
    UI::UIUpgradePanel& panel = *UI::UIUpgradePanel::Instance();
    panel.upgradeList.clear();
    for (int32_t kind = 1; kind <= UpgradeManager::KIND_COUNT; ++kind)
    {
        panel.upgradeList.emplace_back(
            &Engine::SceneObject::Create("Entry" + std::to_string(kind)).AddComponent<UI::UpgradeEntry>());
    }
    Engine::SceneObject& entry = panel.upgradeList[1]->GetSceneObject();

    Upgrades().UpgradeUpgrade(2);
    EXPECT_TRUE(Engine::TweenManager::IsTweening(entry));
    EXPECT_FALSE(Engine::TweenManager::IsTweening(panel.upgradeList[0]->GetSceneObject()));
    RunSeconds(1.0);

    EXPECT_FALSE(Engine::TweenManager::IsTweening(entry));
    EXPECT_EQ(entry.GetTransform().LocalScale(), 1.0f);
    EXPECT_EQ(Upgrades().upgradeLevelMinionAtk, 1);
    Upgrades().UpgradeUpgrade(12);
    EXPECT_EQ(Upgrades().GetTotalUpgradeLevel(), 1) << "an unknown kind changes nothing";
}

/// One upgrade kind at level 5 and a number of the battle that reads it, with and without it.
struct UpgradeEffectCase
{
    const char* name;
    int32_t kind;
    std::function<double()> measure;
    std::function<double(double without, const UpgradeManager& upgrades)> expected;
};

class UpgradeEffectTest : public UpgradeManagerTest, public ::testing::WithParamInterface<UpgradeEffectCase>
{
};

void PrintTo(const UpgradeEffectCase& c, std::ostream* out)
{
    *out << c.name;
}

constexpr int32_t LEVEL = 5;

Gameplay::GameplayMinion& Minion(const std::string& path)
{
    Engine::SceneObject* object =
        Core::ObjectPool::Instance()->GetObject(Engine::Resources::Load<Engine::SceneObject>(path), true);
    return *object->GetComponent<Gameplay::GameplayMinion>();
}

double EnemyHitOnZombie()
{
    auto& zombie = Minion("Prefabs/Minion/Config/Zombie");
    auto& footman = Minion("Prefabs/Minion/Enemy/Footman");
    const int32_t before = zombie.hp;
    zombie.TakeDamage(40, &footman, false);
    return before - zombie.hp;
}

double SpawnedFootman(bool hitPoints)
{
    auto& footman = Minion("Prefabs/Minion/Enemy/Footman");
    return hitPoints ? footman.maxHp : footman.attack;
}

double SpawnedTowerHp()
{
    Engine::SceneObject& copy = Engine::SceneObject::Instantiate(
        *Engine::Resources::Load<Engine::SceneObject>("Prefabs/World/Tower/Castle"));
    return copy.GetComponent<Gameplay::GameplayTower>()->maxHp;
}

double RoundBudget()
{
    Core::BattleManager::Instance()->StartBattle(0);
    return Core::BattleManager::Instance()->maxCost;
}

double LegendWeight()
{
    const Core::RogueManager& rogue = *Core::RogueManager::Instance();
    return rogue.TechWeight(
        *Engine::Resources::Load<Engine::SceneObject>("Prefabs/UI/Tech/TechList/Warlord"));
}

TEST_P(UpgradeEffectTest, EachKindChangesTheNumberTheBattleReads)
{
    const UpgradeEffectCase& c = GetParam();
    const double without = c.measure();

    Upgrades().SetLevel(c.kind, LEVEL);

    EXPECT_DOUBLE_EQ(c.measure(), c.expected(without, Upgrades()));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UpgradeEffectTest,
    ::testing::Values(UpgradeEffectCase{"MinionMaxHp", 1,
                                        [] { return Minion("Prefabs/Minion/Config/Zombie").maxHp; },
                                        [](double without, const UpgradeManager& u) {
                                            return std::trunc(static_cast<float>(without) *
                                                              (u.upgradePropMinionMaxHp * LEVEL + 1.0f));
                                        }},
                      UpgradeEffectCase{"MinionAtk", 2,
                                        [] { return Minion("Prefabs/Minion/Config/Zombie").attack; },
                                        [](double without, const UpgradeManager& u) {
                                            return std::trunc(static_cast<float>(without) *
                                                              (u.upgradePropMinionAtk * LEVEL + 1.0f));
                                        }},
                      UpgradeEffectCase{"MinionDef", 3, EnemyHitOnZombie,
                                        [](double without, const UpgradeManager& u)
                                        { return without - u.upgradePropMinionDef * LEVEL; }},
                      UpgradeEffectCase{"PlayerMaxCost", 7, RoundBudget,
                                        [](double without, const UpgradeManager& u)
                                        { return without + u.upgradePropPlayerMaxCost * LEVEL; }},
                      UpgradeEffectCase{"LegendTech", 6, LegendWeight,
                                        [](double without, const UpgradeManager& u) {
                                            return std::trunc(static_cast<float>(without) *
                                                              (u.upgradePropLegendTech * LEVEL + 1.0f));
                                        }},
                      UpgradeEffectCase{"DeBuffMaxHpOnEnemyMinions", 8, [] { return SpawnedFootman(true); },
                                        [](double without, const UpgradeManager& u) {
                                            return std::trunc(static_cast<float>(without) *
                                                              (1.0f - u.upgradePropDeBuffMaxHp * LEVEL));
                                        }},
                      UpgradeEffectCase{"DeBuffMaxHpOnTowers", 8, SpawnedTowerHp,
                                        [](double without, const UpgradeManager& u) {
                                            return std::trunc(static_cast<float>(without) *
                                                              (1.0f - u.upgradePropDeBuffMaxHp * LEVEL));
                                        }},
                      UpgradeEffectCase{"DeBuffAtkOnEnemyMinions", 9, [] { return SpawnedFootman(false); },
                                        [](double without, const UpgradeManager& u) {
                                            return std::trunc(static_cast<float>(without) *
                                                              (1.0f - u.upgradePropDeBuffAtk * LEVEL));
                                        }}),
    [](const ::testing::TestParamInfo<UpgradeEffectCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace GameTests::UpgradeManagerTests
