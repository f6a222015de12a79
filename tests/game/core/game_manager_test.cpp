#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "game/core/audio_manager.h"
#include "game/core/battle_manager.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/core/rogue_manager.h"
#include "game/core/upgrade_manager.h"
#include "game/gameplay/tech_scripts/tech_scripts.h"
#include "tests/game/game_fixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace
{

using Core::GameManager;
using Engine::SaveStore;
using Strings = std::vector<std::string>;

/// A fresh game once it has started: the welcome has begun, every other first time is ahead.
const std::map<std::string, bool> FRESH_FLAGS{{"GAME_STATUS_FIRST_GAME", false},
                                              {"GAME_STATUS_FIRST_BATTLE", true},
                                              {"GAME_STATUS_FIRST_ROUND_1", true},
                                              {"GAME_STATUS_FIRST_ROUND_2", true},
                                              {"GAME_STATUS_FIRST_TECH", true}};
const std::map<std::string, bool> ALL_FLAGS_FALSE{{"GAME_STATUS_FIRST_GAME", false},
                                                  {"GAME_STATUS_FIRST_BATTLE", false},
                                                  {"GAME_STATUS_FIRST_ROUND_1", false},
                                                  {"GAME_STATUS_FIRST_ROUND_2", false},
                                                  {"GAME_STATUS_FIRST_TECH", false}};

const Strings ALL_KEYS{"GAME_STATUS_SAVE",
                       "currentLevel",
                       "savePoint",
                       "hasBattleData",
                       "currencyGold",
                       "currencyHuman",
                       "prisonLevel",
                       "upgradeLevelMinionMaxHp",
                       "upgradeLevelMinionAtk",
                       "upgradeLevelMinionDef",
                       "upgradeLevelMinionCritSummon",
                       "upgradeLevelGold",
                       "upgradeLevelLegendTech",
                       "upgradeLevelPlayerMaxCost",
                       "upgradeLevelDeBuffMaxHp",
                       "upgradeLevelDeBuffAtk",
                       "deckListStr",
                       "unlockedCardListStr",
                       "techListStr",
                       "ShardDict",
                       "MinionStarLevelDict",
                       "damageShow",
                       "mute",
                       "adDailyRewardUsedCount",
                       "lastAdDailRewardDate",
                       "adGachaUsedCount",
                       "lastAdGachaDate",
                       "adUpgradeUsedCount",
                       "lastAdUpgradeDate",
                       "missedGoldCount",
                       "missedTechStr"};

Strings Names(const std::vector<Engine::Ref<Engine::SceneObject>>& templates)
{
    Strings names;
    for (const auto& minion : templates)
    {
        names.push_back(minion ? minion->Name() : "<gone>");
    }
    return names;
}

class GameManagerTest : public GameTests::GameFixture
{
protected:
    // The first-time flags as the tutorials leave them.
    GameManagerTest() { playTutorials = true; }
    GameManager& Game() { return *GameManager::Instance(); }
    /// Makes the built game hold `count` levels (empty maps after the shipped ones) in worlds that
    /// start at `worldStarts`.
    static void AddLevels(size_t count, std::vector<int32_t> worldStarts)
    {
        Core::LevelManager& levels = *Core::LevelManager::Instance();
        levels.LoadLevelConfig();
        for (size_t index = levels.levelList.size(); index < count; ++index)
        {
            const std::string name = "Level_Test_" + std::to_string(index);
            Engine::Resources::Register(std::string(Core::LevelManager::LEVEL_FOLDER) + "/" + name,
                                        Engine::SceneObject::CreateTemplate(name));
        }
        levels.savePointLevelIdxList = std::move(worldStarts);
    }
    /// A minimal earlier save: the file exists, the keys the test writes are set.
    void SeedEarlierSave(const std::function<void(SaveStore&)>& write = {})
    {
        SeedSave(
            [&write](SaveStore& store)
            {
                store.SetInt("currencyGold", 77);
                if (write)
                {
                    write(store);
                }
            });
    }
};

TEST_F(GameManagerTest, FreshGameStartsFromTheConfiguredStateWithEveryFirstTimeFlagSet)
{
    StartGame();

    EXPECT_EQ(Game().GameStatusDict(), FRESH_FLAGS);
    EXPECT_EQ(Game().currencyGold, 1000);
    EXPECT_EQ(Game().currencyHuman, 0);
    EXPECT_EQ(Names(Game().deckList), (Strings{"Bone", "BoneArcher"}));
    EXPECT_EQ(Names(Game().unlockedCardList), (Strings{"Bone", "BoneArcher", "Zombie"}));
    EXPECT_EQ(Game().currencyMaxHuman, 10);
    EXPECT_EQ(CountLog("Save Succeed!!"), 0);
}

TEST_F(GameManagerTest, EveryMinionTemplateIsLoadedInCatalogueOrder)
{
    StartGame();

    EXPECT_EQ(Names(Game().allCardList), (Strings{"Bone", "BoneArcher", "Zombie", "Lich", "BoneGolem", "Imp",
                                                  "Demon", "Necromancer", "BoneBomber"}));
}

TEST_F(GameManagerTest, QuittingAFreshGameWritesAllKeysWithTheFreshValues)
{
    StartGame();
    QuitGame();

    SaveStore save(SavePath());
    for (const std::string& key : ALL_KEYS)
    {
        EXPECT_TRUE(save.HasKey(key)) << key;
    }
    EXPECT_EQ(save.GetBoolMap("GAME_STATUS_SAVE"), FRESH_FLAGS);
    EXPECT_EQ(save.GetInt("currencyGold", -1), 1000);
    EXPECT_EQ(save.GetInt("currentLevel", -1), 0);
    EXPECT_FALSE(save.GetBool("hasBattleData", true));
    EXPECT_EQ(save.GetStringList("deckListStr"), (Strings{"Bone", "BoneArcher"}));
    EXPECT_EQ(save.GetStringList("unlockedCardListStr"), (Strings{"Bone", "BoneArcher", "Zombie"}));
    EXPECT_TRUE(save.GetStringList("techListStr", {"x"}).empty());
    EXPECT_TRUE(save.GetIntMap("ShardDict", {{"x", 1}}).empty());
    EXPECT_TRUE(save.GetBool("damageShow", false));
    EXPECT_FALSE(save.GetBool("mute", true));
    EXPECT_EQ(save.GetString("missedTechStr", "x"), "");
    EXPECT_EQ(CountLog("Save Succeed!!"), 1);
}

TEST_F(GameManagerTest, QuittingBeforeTheGameStartedLeavesThePlayersSaveAlone)
{
    SeedEarlierSave([](SaveStore& store) { store.SetInt("currentLevel", 12); });
    BuildGame();

    QuitGame();

    SaveStore save(SavePath());
    EXPECT_EQ(save.GetInt("currencyGold"), 77);
    EXPECT_EQ(save.GetInt("currentLevel"), 12);
    EXPECT_EQ(CountLog("Save Succeed!!"), 0);
}

TEST_F(GameManagerTest, ASaveWithoutTheFlagMapClearsEveryFlag)
{
    SeedEarlierSave();
    StartGame();

    EXPECT_EQ(Game().GameStatusDict(), ALL_FLAGS_FALSE);
    EXPECT_EQ(Game().currencyGold, 77);
}

TEST_F(GameManagerTest, AbsentDeckListsLoadTheDefaultDeckAndCollection)
{
    SeedEarlierSave();
    StartGame();

    EXPECT_EQ(Names(Game().deckList), (Strings{"Bone", "BoneArcher"}));
    EXPECT_EQ(Names(Game().unlockedCardList), (Strings{"Bone", "BoneArcher", "Zombie"}));
}

TEST_F(GameManagerTest, SavedStateReachesEveryOwner)
{
    SeedEarlierSave(
        [](SaveStore& store)
        {
            store.SetBoolMap("GAME_STATUS_SAVE",
                             {{"GAME_STATUS_FIRST_GAME", false}, {"GAME_STATUS_FIRST_TECH", true}});
            store.SetInt("currentLevel", 3);
            store.SetInt("savePoint", 2);
            store.SetBool("hasBattleData", true);
            store.SetInt("prisonLevel", 2);
            store.SetInt("upgradeLevelMinionDef", 4);
            store.SetStringList("deckListStr", {"Zombie", "Lich"});
            store.SetStringList("unlockedCardListStr", {"Bone", "Zombie", "Lich"});
            store.SetStringList("techListStr", {"TechMinionDamage"});
            store.SetIntMap("MinionStarLevelDict", {{"Zombie", 2}});
            store.SetBool("damageShow", false);
        });
    BuildGame();
    AddLevels(4, {0, 2});
    platform->RunFrames(1);

    EXPECT_EQ(Core::LevelManager::Instance()->currentLevel, 3);
    EXPECT_EQ(Core::LevelManager::Instance()->savePoint, 2);
    EXPECT_TRUE(Core::BattleManager::Instance()->hasBattleData);
    EXPECT_EQ(Core::UpgradeManager::Instance()->upgradeLevelMinionDef, 4);
    EXPECT_EQ(Core::RogueManager::Instance()->techListStr, (Strings{"TechMinionDamage"}));
    EXPECT_EQ(Names(Game().deckList), (Strings{"Zombie", "Lich"}));
    EXPECT_EQ(Game().MinionStarLevelDict, (std::map<std::string, int32_t>{{"Zombie", 2}}));
    EXPECT_FALSE(Game().damageShow);
    EXPECT_EQ(Game().currencyMaxHuman, 10 + 2 * 5);
    std::map<std::string, bool> flags = ALL_FLAGS_FALSE;
    flags["GAME_STATUS_FIRST_TECH"] = true;
    EXPECT_EQ(Game().GameStatusDict(), flags);
}

TEST_F(GameManagerTest, AMinionWhoseTemplateIsGoneIsDroppedAndTheNextSaveWritesTheShorterList)
{
    SeedEarlierSave(
        [](SaveStore& store) {
            store.SetStringList("deckListStr", {"Bone", "Retired", "Zombie"});
        });
    StartGame();
    EXPECT_EQ(Names(Game().deckList), (Strings{"Bone", "Zombie"}));

    QuitGame();

    EXPECT_EQ(SaveStore(SavePath()).GetStringList("deckListStr"), (Strings{"Bone", "Zombie"}));
}

TEST_F(GameManagerTest, SavedValuesOutsideTheirRangesAreRepairedAndEachRepairIsLogged)
{
    SeedEarlierSave(
        [](SaveStore& store)
        {
            store.SetInt("currencyGold", -5);
            store.SetInt("currencyHuman", -3);
            store.SetInt("prisonLevel", INT32_MAX);
            store.SetInt("missedGoldCount", -10);
            store.SetInt("currentLevel", 1000);
            store.SetInt("savePoint", 13);
            store.SetInt("upgradeLevelGold", 9999);
            store.SetInt("upgradeLevelMinionAtk", -2);
            store.SetStringList("unlockedCardListStr",
                                {"Bone", "BoneArcher", "Zombie", "Imp", "Demon", "Bone"});
            store.SetStringList("deckListStr",
                                {"Zombie", "Bone", "Zombie", "Lich", "BoneArcher", "Imp", "Demon"});
            store.SetIntMap("MinionStarLevelDict", {{"Bone", 200}, {"Zombie", -50}, {"Imp", 1}});
            store.SetIntMap("ShardDict", {{"Bone", -1}, {"Imp", 4}});
        });
    BuildGame();
    platform->RunFrames(1);

    // The shipped levels: worlds start at 0, 10 and 20.
    const Core::LevelManager& levels = *Core::LevelManager::Instance();
    ASSERT_EQ(levels.savePointLevelIdxList, (std::vector<int32_t>{0, 10, 20}));
    EXPECT_EQ(Game().currencyGold, 0);
    EXPECT_EQ(Game().currencyHuman, 0);
    EXPECT_EQ(Game().missedGoldCount, 0);
    EXPECT_GT(Game().prisonLevel, 0);
    EXPECT_GT(Game().currencyMaxHuman, 0) << "the prison's capacity stays an int32";
    EXPECT_EQ(Names(Game().unlockedCardList), (Strings{"Bone", "BoneArcher", "Zombie", "Imp", "Demon"}));
    EXPECT_EQ(Names(Game().deckList), (Strings{"Zombie", "Bone", "BoneArcher", "Imp"}));
    const auto highestStar = static_cast<int32_t>(Game().minionUpgradeShardList.size());
    ASSERT_GT(highestStar, 0);
    EXPECT_EQ(Game().MinionStarLevelDict,
              (std::map<std::string, int32_t>{{"Bone", highestStar}, {"Imp", 1}, {"Zombie", 0}}));
    EXPECT_EQ(Game().ShardDict, (std::map<std::string, int32_t>{{"Bone", 0}, {"Imp", 4}}));
    EXPECT_EQ(levels.savePoint, 10) << "a save point starts a world";
    EXPECT_EQ(levels.currentLevel, levels.LevelCount() - 1);
    EXPECT_EQ(Core::UpgradeManager::Instance()->upgradeLevelGold, levels.LevelCount());
    EXPECT_EQ(Core::UpgradeManager::Instance()->upgradeLevelMinionAtk, 0);
    for (const char* repair :
         {"Save: \"currencyGold\" holds -5, outside 0..2147483647; it reads as 0",
          "\"currencyHuman\" holds -3", "\"prisonLevel\" holds 2147483647", "\"missedGoldCount\" holds -10",
          "\"currentLevel\" holds 1000", "\"savePoint\" holds 13, which starts no world; it reads as 10",
          "\"upgradeLevelGold\" holds 9999", "\"upgradeLevelMinionAtk\" holds -2",
          "\"unlockedCardListStr\" lists Bone twice", "\"deckListStr\" lists Zombie twice",
          "\"deckListStr\" lists Lich without owning it",
          "\"deckListStr\" lists Demon beyond the deck's size", "\"MinionStarLevelDict.Bone\" holds 200",
          "\"MinionStarLevelDict.Zombie\" holds -50", "\"ShardDict.Bone\" holds -1"})
    {
        EXPECT_EQ(CountLog(repair), 1) << repair;
    }
}

TEST_F(GameManagerTest, AGameThatNeverStartedLeavesTheSaveAsItWas)
{
    SeedEarlierSave([](SaveStore& store) { store.SetInt("prisonLevel", 3); });
    BuildGame();

    QuitGame();

    SaveStore save(SavePath());
    EXPECT_EQ(save.GetInt("currencyGold"), 77);
    EXPECT_EQ(save.GetInt("prisonLevel"), 3);
    EXPECT_FALSE(save.HasKey("deckListStr"));
    EXPECT_EQ(CountLog("Save Succeed!!"), 0);
}

TEST_F(GameManagerTest, PendingGoldAndTechnologyAreGrantedAtStartWithExactlyOneSave)
{
    SeedEarlierSave(
        [](SaveStore& store)
        {
            store.SetInt("missedGoldCount", 250);
            store.SetString("missedTechStr", "TechMinionSpeed");
            store.SetStringList("techListStr", {"TechMaxCost"});
        });
    StartGame();

    EXPECT_EQ(Game().currencyGold, 77 + 250);
    EXPECT_EQ(Game().missedGoldCount, 0);
    EXPECT_EQ(Game().missedTechStr, "");
    EXPECT_EQ(Core::RogueManager::Instance()->techListStr, (Strings{"TechMaxCost", "TechMinionSpeed"}));
    EXPECT_EQ(CountLog("Save Succeed!!"), 1);
    SaveStore save(SavePath());
    EXPECT_EQ(save.GetInt("currencyGold"), 327);
    EXPECT_EQ(save.GetInt("missedGoldCount", -1), 0);
    EXPECT_EQ(save.GetString("missedTechStr", "x"), "");
    EXPECT_EQ(save.GetStringList("techListStr"), (Strings{"TechMaxCost", "TechMinionSpeed"}));
}

TEST_F(GameManagerTest, StartUpBuildsTheSavedLevelsMapAndTheModifiersOfTheSavedAndPendingTechnologies)
{
    SeedEarlierSave(
        [](SaveStore& store)
        {
            store.SetInt("currentLevel", 14);
            store.SetInt("savePoint", 10);
            store.SetStringList("techListStr", {"SharpClaws", "SharpClaws"});
            store.SetString("missedTechStr", "DarkTithe");
        });
    StartGame();

    const Core::LevelManager& levels = *Core::LevelManager::Instance();
    ASSERT_EQ(levels.levelNode->ChildCount(), 1u);
    EXPECT_EQ(levels.levelNode->GetChild(0).Name(), "Level_2_5(Clone)");
    EXPECT_EQ(levels.LevelCount(), 30);
    const Core::RogueManager& rogue = *Core::RogueManager::Instance();
    EXPECT_EQ(rogue.allTechList.size(), 19u);
    EXPECT_EQ(rogue.techListStr, (Strings{"SharpClaws", "SharpClaws", "DarkTithe"}));
    const auto* sharpClaws =
        Engine::Resources::Load<Engine::SceneObject>("Prefabs/UI/Tech/TechList/SharpClaws")
            ->GetComponent<Gameplay::TechScripts::TechMinionDamage>();
    const auto* darkTithe = Engine::Resources::Load<Engine::SceneObject>("Prefabs/UI/Tech/TechList/DarkTithe")
                                ->GetComponent<Gameplay::TechScripts::TechMaxCost>();
    EXPECT_FLOAT_EQ(rogue.roguePropMinionDamageModify, sharpClaws->prop + sharpClaws->prop);
    EXPECT_EQ(rogue.roguePropMaxCost, darkTithe->prop) << "the pending technology counts too";
}

TEST_F(GameManagerTest, NothingPendingMeansNoSaveAtStart)
{
    SeedEarlierSave([](SaveStore& store) { store.SetInt("missedGoldCount", 0); });
    StartGame();

    EXPECT_EQ(CountLog("Save Succeed!!"), 0);
}

TEST_F(GameManagerTest, AMistypedValueLoadsItsDefaultIsLoggedAndSparesTheOthers)
{
    SeedEarlierSave(
        [](SaveStore& store)
        {
            store.SetString("currencyHuman", "seven");
            store.SetInt("deckListStr", 5);
            store.SetInt("prisonLevel", 1);
        });
    StartGame();

    EXPECT_EQ(Game().currencyHuman, 0);
    EXPECT_EQ(Names(Game().deckList), (Strings{"Bone", "BoneArcher"}));
    EXPECT_EQ(Game().currencyGold, 77);
    EXPECT_EQ(Game().prisonLevel, 1);
    EXPECT_GE(CountLog("\"currencyHuman\""), 1);
    EXPECT_GE(CountLog("\"deckListStr\""), 1);
}

TEST_F(GameManagerTest, ADamagedValueLoadsItsDefaultIsLoggedAndSparesTheOthers)
{
    SeedEarlierSave(
        [](SaveStore& store)
        {
            store.SetStringList("unlockedCardListStr", {"Bone"});
            store.SetIntMap("ShardDict", {{"Bone", 3}});
        });
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(SavePath().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE entries SET value = '[\"Bone\", ' WHERE key = 'unlockedCardListStr'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    StartGame();

    EXPECT_EQ(Names(Game().unlockedCardList), (Strings{"Bone", "BoneArcher", "Zombie"}));
    EXPECT_EQ(Game().ShardDict, (std::map<std::string, int32_t>{{"Bone", 3}}));
    EXPECT_EQ(Game().currencyGold, 77);
    EXPECT_GE(CountLog("\"unlockedCardListStr\""), 1);
}

TEST_F(GameManagerTest, ASavedMuteStartsTheGameSilent)
{
    SeedEarlierSave([](SaveStore& store) { store.SetBool("mute", true); });
    StartGame();

    const auto* audio = Core::AudioManager::Instance();
    EXPECT_TRUE(audio->bgmAudioSource->Mute());
    EXPECT_TRUE(audio->sfxAudioSource->Mute());
}

TEST_F(GameManagerTest, IdleIncomePaysAHundredGoldPerHumanAndNothingWithoutHumans)
{
    StartGame();
    Game().IncreaseGoldPerMinute();
    EXPECT_EQ(Game().currencyGold, 1000);

    Game().ChangeCurrencyHuman(3);
    Game().IncreaseGoldPerMinute();
    EXPECT_EQ(Game().currencyGold, 1300);
}

TEST_F(GameManagerTest, IdleIncomeIsPaidOncePerConfiguredInterval)
{
    SeedEarlierSave([](SaveStore& store) { store.SetInt("currencyHuman", 2); });
    StartGame();

    platform->RunFor(Game().idleIncomeSeconds + 0.5);

    EXPECT_EQ(Game().currencyGold, 77 + 200);
}

TEST_F(GameManagerTest, CurrencyCountersStopAtTheirLimits)
{
    StartGame();
    Game().ChangeCurrencyGold(std::numeric_limits<int32_t>::max());

    EXPECT_EQ(Game().currencyGold, std::numeric_limits<int32_t>::max());
}

TEST_F(GameManagerTest, AWipedSaveIsNotWrittenAgainOnQuit)
{
    StartGame();
    Game().isReset = true;
    SaveStore::Default().DeleteFile();

    QuitGame();

    EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

} // namespace
