#include "game/content/asset_error.h"
#include "game/content/game_content.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <unistd.h>
#include <variant>

namespace GameTests
{
namespace
{

namespace fs = std::filesystem;
using nlohmann::json;

const std::string SHIPPED_ASSETS = std::string(TARN_SOURCE_DIR) + "/assets";

TEST(GameContentTest, TheShippedAssetsAllParse)
{
    const Content::GameContent content = Content::LoadGameContent(SHIPPED_ASSETS);

    EXPECT_FALSE(content.minions.minions.empty());
    EXPECT_FALSE(content.minions.enemies.empty());
    EXPECT_FALSE(content.towers.empty());
    EXPECT_FALSE(content.humans.humans.empty());
    ASSERT_FALSE(content.levels.levels.empty());
    for (const Content::LevelDef& level : content.levels.levels)
    {
        EXPECT_TRUE(std::any_of(level.towers.begin(), level.towers.end(),
                                [&](const Content::TowerPlacementDef& tower)
                                {
                                    return std::any_of(content.towers.begin(), content.towers.end(),
                                                       [&](const Content::TowerDef& def) {
                                                           return def.name == tower.placement.templateName &&
                                                                  def.tower.checkWin;
                                                       });
                                }))
            << level.name << " has a decisive tower";
    }
    EXPECT_FALSE(content.battle.battleManager.maxCostPerRound.empty());
    EXPECT_FALSE(content.game.gameManager.freshGame.deckList.empty());
    EXPECT_EQ(content.levels.levelManager.savePointLevelIdxList.size(),
              content.techs.rogueManager.goldPerTech.size());
    EXPECT_GT(content.upgrades.upgradeCost, 0);
}

TEST(GameContentTest, TheWorldsAreTenLevelsEachAndGrowInTowersGuardsAndHumans)
{
    const Content::GameContent content = Content::LoadGameContent(SHIPPED_ASSETS);
    const std::vector<int32_t>& starts = content.levels.levelManager.savePointLevelIdxList;
    ASSERT_GE(starts.size(), 3u);
    ASSERT_EQ(content.levels.levels.size(), 10 * starts.size());
    for (size_t world = 0; world < starts.size(); ++world)
    {
        EXPECT_EQ(starts[world], static_cast<int32_t>(10 * world));
    }
    const auto size = [&](size_t level)
    {
        const Content::LevelDef& map = content.levels.levels[level];
        return map.towers.size() + map.enemies.size() + map.humans.size();
    };
    std::set<std::string> layouts;
    for (size_t level = 0; level < content.levels.levels.size(); ++level)
    {
        const Content::LevelDef& map = content.levels.levels[level];
        std::string layout;
        for (const Content::TowerPlacementDef& tower : map.towers)
        {
            layout += tower.placement.templateName + std::to_string(tower.placement.position.x) + ";";
        }
        EXPECT_TRUE(layouts.insert(layout).second) << map.name << " repeats an earlier map";
        if (level % 10 != 0)
        {
            EXPECT_GE(size(level), size(level - 1)) << map.name << " is smaller than the level before it";
        }
    }
    EXPECT_GT(size(content.levels.levels.size() - 1), 3 * size(0));
    const std::vector<float>& boosts = content.levels.levelManager.levelBoostList;
    EXPECT_TRUE(std::is_sorted(boosts.begin(), boosts.end())) << "the enemy grows stronger level by level";
}

TEST(GameContentTest, EntriesAreLaidOverTheirDefaults)
{
    const Content::GameContent content = Content::LoadGameContent(SHIPPED_ASSETS);
    const json minions = json::parse(std::ifstream(SHIPPED_ASSETS + "/minions.json"));

    // The first minion's entry leaves its sight and shadow to the defaults.
    const Content::MinionDef& first = content.minions.minions.front();
    ASSERT_FALSE(minions["minions"][0].contains("sight"));
    EXPECT_EQ(first.sightRadius, minions["defaults"]["sight"]["radius"].get<float>());
    EXPECT_EQ(first.shadow.color.a, minions["defaults"]["shadow"]["color"][3].get<float>());
    EXPECT_EQ(first.minion.baseMaxHp, minions["minions"][0]["minion"]["baseMaxHp"].get<int>());
    EXPECT_TRUE(std::holds_alternative<Content::MeleeDef>(first.attack));
    ASSERT_TRUE(first.pickUpRadius.has_value()) << "the player's minions grab humans";
    EXPECT_FALSE(content.minions.enemies.front().pickUpRadius.has_value());
}

/// A copy of the shipped assets in a folder of the test's own, which a case damages.
class DamagedAssetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        std::replace(name.begin(), name.end(), '/', '-');
        _folder = fs::temp_directory_path() / ("tarn-content-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(_folder);
        fs::create_directories(_folder);
        for (const auto& entry : fs::directory_iterator(SHIPPED_ASSETS))
        {
            if (entry.path().extension() == ".json")
            {
                fs::copy_file(entry.path(), _folder / entry.path().filename());
            }
        }
    }
    void TearDown() override { fs::remove_all(_folder); }

    void Edit(const std::string& file, const std::function<void(json&)>& damage) const
    {
        json document = json::parse(std::ifstream(_folder / file));
        damage(document);
        std::ofstream(_folder / file) << document.dump(2);
    }
    void Write(const std::string& file, const std::string& text) const
    {
        std::ofstream(_folder / file) << text;
    }

    /// The error that reading the damaged content raises; the test fails when it reads fine.
    Content::AssetError ReadError() const
    {
        try
        {
            Content::LoadGameContent(_folder.string());
        }
        catch (const Content::AssetError& error)
        {
            return error;
        }
        ADD_FAILURE() << "the damaged content was read without complaint";
        return Content::AssetError("", "", "");
    }

    fs::path _folder;
};

struct DamageCase
{
    const char* name;
    const char* file;
    std::function<void(json&)> damage;
    const char* field;
    const char* problem;
};

void PrintTo(const DamageCase& damage, std::ostream* out)
{
    *out << damage.name;
}

class DamagedFieldTest : public DamagedAssetTest, public ::testing::WithParamInterface<DamageCase>
{
};

TEST_P(DamagedFieldTest, NamesTheFileAndTheField)
{
    Edit(GetParam().file, GetParam().damage);

    const Content::AssetError error = ReadError();

    EXPECT_EQ(error.File(), GetParam().file);
    EXPECT_EQ(error.Field(), GetParam().field);
    EXPECT_EQ(error.Message(), "Game assets: " + std::string(GetParam().file) + ": The field '" +
                                   GetParam().field + "' " + GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFieldTest,
    ::testing::Values(
        DamageCase{"MissingFromAnEntryAndItsDefaults", "minions.json",
                   [](json& d) { d["defaults"]["minion"].erase("spawnCount"); },
                   "minions[0].minion.spawnCount", "is missing."},
        DamageCase{"ANullCountsAsMissing", "battle.json",
                   [](json& d) { d["minionCard"]["costSaveDiscount"] = nullptr; },
                   "minionCard.costSaveDiscount", "is missing."},
        DamageCase{"TextForANumber", "minions.json",
                   [](json& d) { d["minions"][1]["minion"]["baseMaxHp"] = "forty"; },
                   "minions[1].minion.baseMaxHp", "holds string where a whole number is expected."},
        DamageCase{"AFractionForAWholeNumber", "battle.json",
                   [](json& d) { d["roundDriver"]["deployTime"] = 8.5; }, "roundDriver.deployTime",
                   "holds number where a whole number is expected."},
        DamageCase{"AWholeNumberOutOfRange", "towers.json",
                   [](json& d) { d["towers"][0]["tower"]["baseMaxHp"] = 3000000000LL; },
                   "towers[0].tower.baseMaxHp",
                   "holds 3000000000, which is out of the range of a 32-bit whole number."},
        DamageCase{"AListForANumber", "effects.json",
                   [](json& d) { d["damageShow"]["time"] = json::array({1}); }, "damageShow.time",
                   "holds array where a number is expected."},
        DamageCase{"AShortColour", "minions.json",
                   [](json& d) {
                       d["defaults"]["shadow"]["color"] = {0.0, 0.0};
                   },
                   "minions[0].shadow.color",
                   "holds array where a colour [r, g, b] or [r, g, b, a] is expected."},
        DamageCase{"APointOfThree", "game.json",
                   [](json& d) {
                       d["battlefield"]["playerObject"] = {1, 2, 3};
                   },
                   "battlefield.playerObject", "holds array where a point [x, y] is expected."},
        DamageCase{"AnUnknownEnumerationName", "minions.json",
                   [](json& d) { d["minions"][0]["minion"]["rangeType"] = "Melle"; },
                   "minions[0].minion.rangeType",
                   "holds the unknown name 'Melle'. Known names: Melee, Range."},
        DamageCase{"AnUnknownSide", "projectiles.json", [](json& d) { d["bullets"][2]["side"] = "Foe"; },
                   "bullets[2].side", "holds the unknown name 'Foe'. Known names: Player, Enemy."},
        DamageCase{"AnUnknownKindOfAttack", "minions.json",
                   [](json& d) { d["enemies"][0]["attack"] = "bite"; }, "enemies[0].attack",
                   "holds the unknown name 'bite'. Known names: melee, shoot."},
        DamageCase{"ANumberForAName", "minions.json",
                   [](json& d) { d["minions"][5]["costSave"]["minionType"] = 1; },
                   "minions[5].costSave.minionType",
                   "holds number where a name is expected. Known names: None, Demon."},
        DamageCase{"AnUnknownProjectile", "towers.json",
                   [](json& d) { d["towers"][0]["gun"]["arrow"] = "Spear"; }, "towers[0].gun.arrow",
                   "names the unknown projectile 'Spear'."},
        DamageCase{"AnUnknownReleasedMinion", "minions.json",
                   [](json& d) { d["minions"][4]["minion"]["deadSpawnPrefab"] = "Bonez"; },
                   "minions[4].minion.deadSpawnPrefab", "names the unknown minion 'Bonez'."},
        DamageCase{"AnUnknownGuard", "towers.json",
                   [](json& d) { d["towers"][1]["guards"]["spawnList"][1] = "Bone"; },
                   "towers[1].guards.spawnList[1]", "names the unknown enemy minion 'Bone'."},
        DamageCase{"AnUnknownTowerOfTheMap", "levels.json",
                   [](json& d) { d["levels"][4]["towers"][3]["activeList"][0] = "Nowhere"; },
                   "levels[4].towers[3].activeList[0]", "names the unknown tower of the map 'Nowhere'."},
        DamageCase{"AnUnknownDeckMinion", "game.json",
                   [](json& d) { d["gameManager"]["freshGame"]["deckList"][0] = "Ghost"; },
                   "gameManager.freshGame.deckList[0]", "names the unknown minion 'Ghost'."},
        DamageCase{"ARepeatedName", "projectiles.json", [](json& d) { d["bullets"][2]["name"] = "Arrow"; },
                   "bullets[2].name", "repeats the name 'Arrow' of an earlier entry."},
        DamageCase{"AMissingGoldPickUp", "humans.json", [](json& d) { d["gold"].erase("gold5Prefab"); },
                   "gold.gold5Prefab", "is missing."},
        DamageCase{"AnUnknownKindOfTechnology", "technologies.json",
                   [](json& d) { d["techs"][0]["kind"] = "TechTeleport"; }, "techs[0].kind",
                   "names the unknown kind of technology 'TechTeleport'. Known kinds: TechBigMinionHurt, "
                   "TechBigMinionMaxHurtPercent, TechDeathBomb, TechDestroyTowerBone, TechMaxCost, "
                   "TechMeleeMinionSpeed, TechMinionAoeHurt, TechMinionAttackInterval, TechMinionDamage, "
                   "TechMinionDamageEx, TechMinionHurt, TechMinionMaxHp, TechMinionRecover, "
                   "TechMinionRoundDamage, TechMinionSpeed, TechRoundBone, TechRoundCount, "
                   "TechRoundSummonBigMinion."},
        DamageCase{"AnAmountTheKindTakesIsMissing", "technologies.json",
                   [](json& d) { d["techs"][18].erase("prop2"); }, "techs[18].prop2", "is missing."},
        DamageCase{"AFractionForAWholeNumberAmount", "technologies.json",
                   [](json& d) { d["techs"][9]["prop"] = 2.5; }, "techs[9].prop",
                   "holds number where a whole number is expected."},
        DamageCase{"GoldPerTechnologyForEveryWorld", "technologies.json",
                   [](json& d) { d["rogueManager"]["goldPerTech"] = {60, 120}; }, "rogueManager.goldPerTech",
                   "holds 2 entries where one per world (3) is expected."},
        DamageCase{"AnUnknownSummonedMinion", "technologies.json",
                   [](json& d) { d["rogueManager"]["bonePrefab"] = "Skull"; }, "rogueManager.bonePrefab",
                   "names the unknown minion 'Skull'."},
        DamageCase{"ANegativeUpgradeAmount", "upgrades.json",
                   [](json& d) { d["upgradeManager"]["upgradePropGold"] = -0.1; },
                   "upgradeManager.upgradePropGold", "holds a negative amount."},
        DamageCase{"AFreeUpgrade", "upgrades.json", [](json& d) { d["upgradeManager"]["upgradeCost"] = 0; },
                   "upgradeManager.upgradeCost", "holds 0 where a price above 0 is expected."},
        DamageCase{"AStrengthForEveryLevel", "levels.json",
                   [](json& d) { d["levelManager"]["levelBoostList"].erase(0); },
                   "levelManager.levelBoostList", "holds 29 entries where one per level (30) is expected."},
        DamageCase{"AStrengthOfNothing", "levels.json",
                   [](json& d) { d["levelManager"]["levelBoostList"][4] = 0.0; },
                   "levelManager.levelBoostList[4]", "holds a strength that is not above 0."},
        DamageCase{"WorldsBeginAtTheFirstLevel", "levels.json",
                   [](json& d) { d["levelManager"]["savePointLevelIdxList"] = {5, 10}; },
                   "levelManager.savePointLevelIdxList",
                   "must begin with the first level, 0, so that every level lies in a world."},
        DamageCase{"WorldsAscend", "levels.json",
                   [](json& d) { d["levelManager"]["savePointLevelIdxList"] = {0, 20, 10}; },
                   "levelManager.savePointLevelIdxList[2]", "is not above the start of the world before it."},
        DamageCase{"AWorldBeyondTheLevels", "levels.json",
                   [](json& d) { d["levelManager"]["savePointLevelIdxList"] = {0, 10, 40}; },
                   "levelManager.savePointLevelIdxList[2]", "holds 40, which is not one of the 30 levels."},
        DamageCase{"AnUnlockWithoutMinion", "levels.json",
                   [](json& d) { d["levelManager"]["unlockMinionLevelIdxList"].push_back(20); },
                   "levelManager.unlockMinionLevelIdxList", "holds 7 levels for 6 minions."},
        DamageCase{"APlacementOutsideTheMap", "levels.json",
                   [](json& d) { d["levels"][2]["humans"][0]["position"] = {30.0, 0.0}; },
                   "levels[2].humans[0].position", "lies outside the map's bounds."},
        DamageCase{"ASectionOfAnotherKind", "technologies.json",
                   [](json& d) { d["rogueManager"] = json::array(); }, "rogueManager",
                   "holds array where an object is expected."}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST_F(DamagedAssetTest, AFileThatCannotBeUsedIsNamedAsAWhole)
{
    Write("towers.json", "{ \"defaults\": ");
    Content::AssetError broken = ReadError();
    EXPECT_EQ(broken.File(), "towers.json");
    EXPECT_EQ(broken.Field(), "");
    EXPECT_THAT(broken.Message(),
                ::testing::StartsWith("Game assets: towers.json: The file is not valid JSON: "));
    EXPECT_THAT(broken.Message(), ::testing::HasSubstr("line 1"));
    EXPECT_EQ(broken.Message().find('\n'), std::string::npos);

    Write("towers.json", "[1, 2]");
    EXPECT_EQ(ReadError().Message(),
              "Game assets: towers.json: The file holds array where an object is expected.");

    fs::remove(_folder / "levels.json");
    fs::copy_file(SHIPPED_ASSETS + "/towers.json", _folder / "towers.json",
                  fs::copy_options::overwrite_existing);
    const Content::AssetError missing = ReadError();
    EXPECT_EQ(missing.File(), "levels.json");
    EXPECT_EQ(missing.Message(),
              "Game assets: levels.json: The file cannot be read from " + _folder.string() + ".");
}

} // namespace
} // namespace GameTests
