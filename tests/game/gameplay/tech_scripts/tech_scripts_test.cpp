#include "game/content/game_content.h"
#include "game/core/rogue_manager.h"
#include "game/gameplay/tech_scripts/tech_scripts.h"
#include "tests/game/battle_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace GameTests::TechScriptsTests
{
namespace
{

using Gameplay::GameplayMinion;
using Gameplay::GameplayTower;

constexpr int32_t HIT = 100;

/// The amount `amount` of the shipped technology `tech`.
float Amount(const std::string& tech, std::string_view amount = "prop")
{
    auto* object = Engine::Resources::Load<Engine::SceneObject>(std::string(Core::RogueManager::TECH_FOLDER) +
                                                                "/" + tech);
    for (const UI::TechAmount& found : object->GetComponent<UI::TechConfig>()->Amounts())
    {
        if (found.name == amount)
        {
            const auto* whole = std::get_if<int32_t*>(&found.value);
            return whole != nullptr ? static_cast<float>(**whole) : *std::get<float*>(found.value);
        }
    }
    ADD_FAILURE() << tech << " has no amount " << amount;
    return 0.0f;
}

float Truncated(float factor, int32_t value)
{
    return std::trunc(factor * static_cast<float>(value));
}

/// Lets a measurement run the game for a while.
using Runner = std::function<void(double seconds)>;

/// One technology kind: the technologies taken, a number of the battle that reads the kind's modifier
/// (measured on an empty field), and that number once they are taken, from the number without them.
struct TechEffectCase
{
    const char* name;
    std::vector<std::string> techs;
    std::function<double(const Runner& run)> measure;
    std::function<double(double without)> expected;
    double tolerance = 0.0;
};

void PrintTo(const TechEffectCase& c, std::ostream* out)
{
    *out << c.name;
}

class TechEffectTest : public BattleFixture, public ::testing::WithParamInterface<TechEffectCase>
{
protected:
    void SetUp() override
    {
        StartBattleGame();
        ClearField();
    }

    /// Back to an empty field, keeping the technologies.
    void ResetField()
    {
        Battle().EndBattle();
        Battle().isBattleFinished = false;
        Core::ObjectPool::Instance()->ClearPool();
        for (GameplayTower* tower : Engine::FindObjectsOfType<GameplayTower>())
        {
            Engine::DestroyImmediate(tower->GetSceneObject());
        }
        Engine::Time::SetTimeScale(1.0f);
    }
};

GameplayMinion& Spawned(const std::string& path, Engine::Vector2 at)
{
    Engine::SceneObject* object =
        Core::ObjectPool::Instance()->GetObject(Engine::Resources::Load<Engine::SceneObject>(path), true);
    object->GetTransform().SetPosition(at);
    return *object->GetComponent<GameplayMinion>();
}

GameplayMinion& Player(const std::string& name, Engine::Vector2 at = {0.0f, 0.0f})
{
    return Spawned("Prefabs/Minion/Config/" + name, at);
}

GameplayMinion& Enemy(const std::string& name, Engine::Vector2 at = {8.0f, 3.0f})
{
    return Spawned("Prefabs/Minion/Enemy/" + name, at);
}

GameplayTower& Tower(const std::string& name, Engine::Vector2 at)
{
    Engine::SceneObject& copy = Engine::SceneObject::Instantiate(
        *Engine::Resources::Load<Engine::SceneObject>("Prefabs/World/Tower/" + name));
    copy.GetTransform().SetPosition(at);
    return *copy.GetComponent<GameplayTower>();
}

int PlayerMinionsOnTheField()
{
    int count = 0;
    for (const GameplayMinion* minion : Engine::FindObjectsOfType<GameplayMinion>())
    {
        count += minion->group == Core::MinionGroup::Player ? 1 : 0;
    }
    return count;
}

double PlayerHitOnTower(const Runner&)
{
    GameplayTower& tower = Tower("Barracks", {6.0f, 0.0f});
    GameplayMinion& bone = Player("Bone");
    const int32_t before = tower.hp;
    tower.TakeDamage(HIT, &bone, false);
    return before - tower.hp;
}

std::function<double(const Runner&)> EnemyHitOn(const std::string& victimName, bool isAoe,
                                                int32_t damage = HIT)
{
    return [=](const Runner&)
    {
        GameplayMinion& victim = Player(victimName);
        const int32_t before = victim.hp;
        victim.TakeDamage(damage, &Enemy("Footman"), isAoe);
        return static_cast<double>(before - victim.hp);
    };
}

/// How far a marching minion gets in two seconds.
std::function<double(const Runner&)> Walked(const std::string& name)
{
    return [=](const Runner& run)
    {
        GameplayMinion& minion = Player(name, {-8.0f, 0.0f});
        minion.ActiveMinion();
        const float start = minion.GetTransform().Position().x;
        Engine::SceneObject& object = minion.GetSceneObject();
        run(2.0);
        return static_cast<double>(object.GetTransform().Position().x - start);
    };
}

/// A bone hitting a tower that does not fight back: its hits in forty seconds.
double StrikesInFortySeconds(const Runner& run)
{
    GameplayTower& barracks = Tower("Barracks", {1.0f, 0.0f});
    GameplayMinion& bone = Player("Bone", {0.2f, 0.0f});
    bone.ActiveMinion();
    run(40.0);
    return (barracks.maxHp - barracks.hp) / bone.attack;
}

double RegainedInASecond(const Runner& run)
{
    GameplayMinion& zombie = Player("Zombie", {-8.0f, 3.0f});
    zombie.hp -= 50;
    const int32_t before = zombie.hp;
    run(1.5);
    return zombie.hp - before;
}

/// Player minions on the field once a battle's first round has begun.
double SummonedAtTheRoundStart(const Runner&)
{
    Core::GameManager::Instance()->biggestMinionPrefab =
        Engine::Resources::Load<Engine::SceneObject>("Prefabs/Minion/Config/BoneGolem");
    Core::BattleManager::Instance()->StartBattle(0);
    return PlayerMinionsOnTheField();
}

double RoundBudget(const Runner&)
{
    Core::BattleManager::Instance()->StartBattle(0);
    return Core::BattleManager::Instance()->maxCost;
}

double BonesFromAFallenTower(const Runner&)
{
    GameplayTower& watch = Tower("WatchTower", {6.0f, 0.0f});
    GameplayMinion& bone = Player("Bone", {-8.0f, 3.0f});
    watch.TakeDamage(watch.hp + HIT, &bone, false);
    return PlayerMinionsOnTheField() - 1;
}

double HurtByAPlayersDeath(const Runner& run)
{
    GameplayMinion& footman = Enemy("Footman", {0.3f, 0.0f});
    GameplayMinion& bone = Player("Bone", {0.0f, 0.0f});
    const int32_t before = footman.hp;
    bone.TakeDamage(bone.hp + HIT, &Enemy("Footman"), false);
    run(0.5);
    return before - footman.hp;
}

double BoneAttack()
{
    return Engine::Resources::Load<Engine::SceneObject>("Prefabs/Minion/Config/Bone")
        ->GetComponent<GameplayMinion>()
        ->GetFinalAtk(0);
}

double ZombieMaxHp(const Runner& = {})
{
    return Player("Zombie").maxHp;
}

TEST_P(TechEffectTest, TakingTheTechnologyChangesTheNumberTheBattleReads)
{
    const TechEffectCase& c = GetParam();
    const Runner run = [this](double seconds) { RunSeconds(seconds); };
    const double without = c.measure(run);
    ResetField();

    Core::RogueManager& rogue = *Core::RogueManager::Instance();
    rogue.techListStr = c.techs;
    rogue.RefreshProp();

    EXPECT_NEAR(c.measure(run), c.expected(without), c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TechEffectTest,
    ::testing::Values(
        TechEffectCase{"TechMinionDamage",
                       {"SharpClaws"},
                       PlayerHitOnTower,
                       [](double) { return Truncated(1.0f + Amount("SharpClaws"), HIT); }},
        TechEffectCase{"TechMinionDamageLegend",
                       {"Warlord"},
                       PlayerHitOnTower,
                       [](double) { return Truncated(1.0f + Amount("Warlord"), HIT); }},
        TechEffectCase{"TechMinionRoundDamage",
                       {"Momentum", "SharpClaws"},
                       PlayerHitOnTower,
                       [](double)
                       { return Truncated(1.0f + (Amount("SharpClaws") + Amount("Momentum") * 2.0f), HIT); }},
        TechEffectCase{"TechMinionDamageExDealt",
                       {"BloodPact"},
                       PlayerHitOnTower,
                       [](double) { return Truncated(1.0f + Amount("BloodPact", "prop1"), HIT); }},
        TechEffectCase{"TechMinionDamageExTaken",
                       {"BloodPact"},
                       EnemyHitOn("Zombie", false),
                       [](double) { return Truncated(1.0f - Amount("BloodPact", "prop2"), HIT); }},
        TechEffectCase{"TechMinionHurt",
                       {"IronSkin"},
                       EnemyHitOn("Zombie", false),
                       [](double) { return Truncated(1.0f - Amount("IronSkin"), HIT); }},
        TechEffectCase{"TechMinionAoeHurt",
                       {"Bulwark"},
                       EnemyHitOn("Zombie", true),
                       [](double) { return Truncated(1.0f - Amount("Bulwark"), HIT); }},
        TechEffectCase{"TechMinionAoeHurtSparesSingleHits",
                       {"Bulwark"},
                       EnemyHitOn("Zombie", false),
                       [](double without) { return without; }},
        TechEffectCase{"TechBigMinionHurt",
                       {"GiantsHide"},
                       EnemyHitOn("BoneGolem", false),
                       [](double) { return Truncated(1.0f - Amount("GiantsHide"), HIT); }},
        TechEffectCase{"TechBigMinionHurtSparesSmallOnes",
                       {"GiantsHide"},
                       EnemyHitOn("Zombie", false),
                       [](double without) { return without; }},
        TechEffectCase{"TechBigMinionMaxHurtPercent",
                       {"Unbreakable"},
                       EnemyHitOn("Zombie", false, 100000),
                       [](double)
                       { return Truncated(Amount("Unbreakable"), static_cast<int32_t>(ZombieMaxHp())); }},
        TechEffectCase{"TechMinionMaxHp",
                       {"ThickBones"},
                       ZombieMaxHp,
                       [](double without)
                       { return Truncated(1.0f + Amount("ThickBones"), static_cast<int32_t>(without)); }},
        TechEffectCase{"TechMinionRecover",
                       {"Regrowth"},
                       RegainedInASecond,
                       [](double without) { return without + std::trunc(Amount("Regrowth")); }},
        TechEffectCase{"TechMaxCost",
                       {"DarkTithe"},
                       RoundBudget,
                       [](double without) { return without + Amount("DarkTithe"); }},
        TechEffectCase{"TechRoundBone",
                       {"GraveCall"},
                       SummonedAtTheRoundStart,
                       [](double without) { return without + std::trunc(Amount("GraveCall")); }},
        TechEffectCase{"TechRoundSummonBigMinion",
                       {"TitanCall"},
                       SummonedAtTheRoundStart,
                       [](double without) { return without + std::trunc(Amount("TitanCall")); }},
        TechEffectCase{"TechRoundCount",
                       {"EndlessNight", "GraveCall"},
                       SummonedAtTheRoundStart,
                       [](double without) {
                           return without +
                                  std::trunc(Amount("GraveCall")) * (std::trunc(Amount("EndlessNight")) + 1);
                       }},
        TechEffectCase{"TechMinionSpeed",
                       {"WarDrums"},
                       Walked("BoneArcher"),
                       [](double without) { return without * (1.0f + Amount("WarDrums")); },
                       1e-3},
        TechEffectCase{"TechMeleeMinionSpeed",
                       {"Stampede"},
                       Walked("Bone"),
                       [](double without) { return without * (1.0f + Amount("Stampede")); },
                       1e-3},
        TechEffectCase{"TechMeleeMinionSpeedSparesRangedOnes",
                       {"Stampede"},
                       Walked("BoneArcher"),
                       [](double without) { return without; },
                       1e-3},
        TechEffectCase{"TechMinionAttackInterval",
                       {"Frenzy"},
                       StrikesInFortySeconds,
                       [](double without) { return without * (1.0f + Amount("Frenzy")); },
                       1.5},
        TechEffectCase{"TechDestroyTowerBone",
                       {"RuinBones"},
                       BonesFromAFallenTower,
                       [](double without) { return without + std::trunc(Amount("RuinBones")); }},
        TechEffectCase{"TechDeathBomb",
                       {"Martyrdom"},
                       HurtByAPlayersDeath,
                       [](double without) { return without + BoneAttack(); }}),
    [](const ::testing::TestParamInfo<TechEffectCase>& info) { return std::string(info.param.name); });

TEST(TechKindsTest, EveryKindIsAComponentOfItsNameAndHasAShippedTechnology)
{
    const Content::GameContent content = Content::LoadGameContent(std::string(TARN_SOURCE_DIR) + "/assets");
    std::set<std::string> shipped;
    for (const Content::TechDef& tech : content.techs.techs)
    {
        shipped.insert(tech.kind);
    }
    const std::vector<std::string_view> kinds = Gameplay::TechScripts::TechKinds();
    EXPECT_EQ(kinds.size(), 18u);
    for (const std::string_view kind : kinds)
    {
        const std::unique_ptr<UI::TechConfig> tech = Gameplay::TechScripts::MakeTech(kind);
        ASSERT_NE(tech, nullptr) << kind;
        EXPECT_EQ(tech->Kind(), kind);
        EXPECT_TRUE(shipped.contains(std::string(kind))) << kind << " has no technology in the assets";
    }
    EXPECT_EQ(Gameplay::TechScripts::MakeTech("TechNothing"), nullptr);
}

} // namespace
} // namespace GameTests::TechScriptsTests
