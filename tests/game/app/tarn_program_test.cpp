#include "engine/platform/sdl/sdl_surfaces.h"
#include "runtime/address_sanitizer.h"
#include "tests/game/app/tarn_program_fixture.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace ProjectTarn
{
namespace
{

namespace fs = std::filesystem;

class TarnProgramTest : public TarnProgramFixture
{
};

TEST_F(TarnProgramTest, AScriptedTourTapsWaitsDumpsAndTakesPictures)
{
    ASSERT_EQ(Run("--headless --showcase --script '" TARN_SOURCE_DIR
                  "/tests/game/app/showcase_tour.txt' --screenshot last.png"),
              0)
        << Read("err.txt");

    EXPECT_EQ(Object("menu.json", "UI/Widgets/TapCount")["text"], "Taps: 2");
    EXPECT_EQ(Object("menu.json", "UI/Widgets/Budget/Count")["text"], "11/12");
    EXPECT_EQ(Object("menu.json", "UI/Widgets/LockedBtn")["interactable"], false);
    EXPECT_EQ(Object("menu.json", "UI/Menu")["activeInHierarchy"], true);
    EXPECT_EQ(Object("after.json", "UI/Menu")["activeInHierarchy"], false);

    SDL_Surface* surface = IMG_Load((_folder / "menu.png").string().c_str());
    ASSERT_NE(surface, nullptr);
    const Engine::Bitmap picture = Engine::ImageFromSurface(surface);
    SDL_FreeSurface(surface);
    EXPECT_EQ(picture.Width(), 540);
    EXPECT_EQ(picture.Height(), 1170);
    // The dump's rectangle of the resume button is where its green face shows in the picture.
    const nlohmann::json rect = Object("menu.json", "UI/Menu/Panel/ResumeBtn")["rect"];
    const Engine::Color32 face =
        picture.At(static_cast<int>(rect["x"].get<float>() + 12),
                   static_cast<int>(rect["y"].get<float>() + rect["height"].get<float>() * 0.3f));
    EXPECT_GT(face.g, face.r + 60);
    EXPECT_GT(face.g, face.b + 30);
    EXPECT_TRUE(fs::exists(_folder / "last.png"));
}

struct FailureCase
{
    const char* name;
    const char* script;
    int exitCode;
    const char* message;

    friend void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }
};

class TarnScriptFailureTest : public TarnProgramTest, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(TarnScriptFailureTest, ABadScriptStopsWithAClearMessage)
{
    EXPECT_EQ(Run("--headless --showcase --script " + Script(GetParam().script)), GetParam().exitCode);
    EXPECT_NE(Read("err.txt").find(GetParam().message), std::string::npos) << Read("err.txt");
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, TarnScriptFailureTest,
    ::testing::Values(
        FailureCase{"UnknownCommand", "frames 1\njump UI\n", 2, "script line 2: unknown command \"jump\""},
        FailureCase{"NotANumber", "wait soon\n", 2, "\"soon\" is not a number"},
        FailureCase{"UnknownKey", "key Hyper\n", 2, "unknown key"},
        FailureCase{"WaitNotANumber", "wait nan\n", 2, "script line 1: \"nan\" is not a number"},
        FailureCase{"WaitForever", "wait inf\n", 2, "script line 1: \"inf\" is not a number"},
        FailureCase{"WaitBeyondADay", "frames 1\nwait 90000\n", 2,
                    "script line 2: more than 86400 seconds (a day)"},
        FailureCase{"AbsurdFrames", "frames 1e20\n", 2, "script line 1: more than 5184000 frames"},
        FailureCase{"PartOfAFrame", "frames 1.5\n", 2, "script line 1: frames takes a whole number"},
        FailureCase{"BadFocus", "focus maybe\n", 2, "focus is \"on\" or \"off\""},
        FailureCase{"AwaitWithoutText", "await-log  \n", 2, "\"await-log\" takes a text"},
        FailureCase{"ClockWithoutSeconds", "clock\n", 2, "\"clock\" takes 1 argument(s)"},
        FailureCase{"UnknownOccasion", "ad None\n", 2,
                    "script line 1: unknown video occasion \"None\" (DailyReward, StartBattle, "
                    "ContinueBattle, MoreRewardByWin, MoreRewardByLose, RefreshTechs, Gacha, Upgrade)"},
        FailureCase{"NoVideosInTheShowcase", "frames 1\nad Gacha\n", 3,
                    "script line 2 (ad Gacha): there is no rewarded-video manager in the scene"},
        FailureCase{"MissingObject", "frames 1\ntap UI/NoSuchButton\n", 3,
                    "there is no object UI/NoSuchButton"},
        FailureCase{"Covered", "frames 1\nkey Escape\nwait 0.1\ntap UI/Widgets/SummonBtn\n", 3,
                    "UI/Widgets/SummonBtn is covered by UI/Menu"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(TarnProgramTest, AScriptLongerThanTheRunStopsNamingTheLineThatCouldNotRun)
{
    // The battle ends (and the game quits) long before a hundred thousand frames.
    EXPECT_EQ(
        Run("--headless --backend off --battle 1 --script " + Script("frames 100000\ndump late.json\n")), 3);
    EXPECT_TRUE(Said("script line 1 (frames 100000) could not run: the game ended before it"))
        << Read("err.txt");
    EXPECT_FALSE(fs::exists(Path("late.json")));

    EXPECT_EQ(
        Run("--headless --showcase --frames 5 --script " + Script("frames 2\ndump early.json\nframes 10\n")),
        3);
    EXPECT_TRUE(Said("script line 3 (frames 10) could not run: --frames 5 ran out before it"))
        << Read("err.txt");
    EXPECT_TRUE(fs::exists(Path("early.json")));
}

TEST_F(TarnProgramTest, ABattleRunPlaysTheLevelWithTheBuiltInPlayerAndReportsOneLine)
{
    ASSERT_EQ(Run("--headless --backend off --battle 1 --seed 5"), 0) << Read("err.txt");

    const nlohmann::json line = nlohmann::json::parse(Read("out.txt"));
    EXPECT_EQ(line["level"], 1);
    EXPECT_TRUE(line["result"] == "win" || line["result"] == "lose") << line;
    EXPECT_GE(line["rounds"].get<int>(), 1);
    EXPECT_GE(line["gold"].get<int>(), 0);
    EXPECT_GE(line["humans"].get<int>(), 0);
    EXPECT_EQ(line["digest"].get<std::string>().size(), 32u);
    EXPECT_EQ(line["save"], "ok");
    EXPECT_TRUE(fs::exists(_folder / "data" / "save.db")) << "the end of the battle is saved";
}

TEST_F(TarnProgramTest, ABattleCutShortByFramesReportsItUnfinishedAndDoesNotEndWell)
{
    EXPECT_EQ(Run("--headless --backend off --battle 1 --seed 5 --frames 120"), 4);

    const nlohmann::json line = ResultLine();
    EXPECT_EQ(line["level"], 1);
    EXPECT_EQ(line["result"], "unfinished");
    EXPECT_EQ(line["digest"].get<std::string>().size(), 32u);
    EXPECT_EQ(line["save"], "ok");
}

TEST_F(TarnProgramTest, ABattleBeyondTheLastLevelIsABadValueNamingTheLevelCount)
{
    SeedSave(4321);
    const std::string before = Read("data/save.db");

    EXPECT_EQ(Run("--headless --backend off --battle 99999"), 2);

    std::smatch count;
    const std::string errors = Read("err.txt");
    ASSERT_TRUE(std::regex_search(
        errors, count, std::regex("tarn: bad value for --battle: 99999; the game has ([0-9]+) levels?")))
        << errors;
    const int levels = std::stoi(count[1]);
    EXPECT_GE(levels, 1);
    EXPECT_EQ(Read("out.txt"), "");
    EXPECT_EQ(Read("data/save.db"), before);
    // The last level is played; the one after it is refused.
    EXPECT_EQ(Run("--headless --backend off --battle " + std::to_string(levels + 1)), 2);
    EXPECT_EQ(Run("--headless --backend off --battle " + std::to_string(levels)), 0) << Read("err.txt");
    EXPECT_EQ(ResultLine()["level"], levels);
}

TEST_F(TarnProgramTest, AHeadlessStartWithASaveInTheMiddleOfTheSecondWorldBuildsThatLevelsMap)
{
    fs::create_directories(_folder / "data");
    {
        Engine::SaveStore save((_folder / "data" / "save.db").string());
        save.SetInt("currentLevel", 14);
        save.SetInt("savePoint", 10);
        ASSERT_TRUE(save.Commit());
    }

    ASSERT_EQ(Run("--headless --backend off --frames 60 --script " + Script("frames 2\ndump start.json\n")),
              0)
        << Read("err.txt");

    EXPECT_TRUE(Object("start.json", "Battlefield/LevelRoot/Level_2_5(Clone)")["activeInHierarchy"]);
    EXPECT_TRUE(Object("start.json", "Battlefield/LevelRoot/Level_2_5(Clone)/Castle")["activeInHierarchy"]);
}

/// `tarn --battle N` for every level of every world.
class TarnBattleLevelTest : public TarnProgramTest, public ::testing::WithParamInterface<int>
{
};

/// Every level; under AddressSanitizer, where one battle takes some ten seconds, the first, a middle and
/// the last level of each world.
std::vector<int> LevelsToPlay()
{
    if (Runtime::ADDRESS_SANITIZED)
    {
        return {1, 5, 10, 11, 15, 20, 21, 25, 30};
    }
    std::vector<int> levels(30);
    std::iota(levels.begin(), levels.end(), 1);
    return levels;
}

TEST_P(TarnBattleLevelTest, EveryLevelCanBePlayedHeadless)
{
    const int level = GetParam();
    ASSERT_EQ(Run("--headless --backend off --battle " + std::to_string(level) + " --seed 7"), 0)
        << Read("err.txt");

    const nlohmann::json line = nlohmann::json::parse(Read("out.txt"));
    EXPECT_EQ(line["level"], level);
    EXPECT_TRUE(line["result"] == "win" || line["result"] == "lose") << line;
    EXPECT_GE(line["gold"].get<int>(), 0) << "the gold the battle paid";
    EXPECT_GE(line["idleGold"].get<int>(), 0) << "the prison's income, apart";
}

INSTANTIATE_TEST_SUITE_P(Levels, TarnBattleLevelTest, ::testing::ValuesIn(LevelsToPlay()));

TEST_F(TarnProgramTest, TheCatalogueIsJsonListingEveryFolderWithItsTemplatesAndTheirSetUp)
{
    ASSERT_EQ(Run("--catalogue"), 0) << Read("err.txt");

    const nlohmann::json catalogue = nlohmann::json::parse(Read("out.txt"));
    std::map<std::string, nlohmann::json> folders;
    for (const auto& folder : catalogue["folders"])
    {
        folders[folder["folder"]] = folder["templates"];
    }
    ASSERT_EQ(folders["Prefabs/World/Levels"].size(), 30u);
    EXPECT_EQ(folders["Prefabs/World/Levels"][0]["name"], "Level_1_1");
    EXPECT_EQ(folders["Prefabs/World/Levels"][29]["name"], "Level_3_10");
    for (const auto& level : folders["Prefabs/World/Levels"])
    {
        EXPECT_FALSE(level["setUp"]["towers"].empty()) << level["name"];
        EXPECT_TRUE(level["setUp"]["levelBoost"].is_number()) << level["name"];
    }
    EXPECT_EQ(folders["Prefabs/Minion/Config"].size(), 9u);
    EXPECT_TRUE(folders["Prefabs/Minion/Config"][0]["setUp"]["baseMaxHp"].is_number());
    EXPECT_TRUE(folders["Prefabs/World/Tower"][0]["setUp"].contains("baseAttack"));
    ASSERT_EQ(folders["Prefabs/UI/Tech/TechList"].size(), 19u);
    for (const auto& tech : folders["Prefabs/UI/Tech/TechList"])
    {
        EXPECT_TRUE(tech["setUp"]["kind"].get<std::string>().starts_with("Tech")) << tech["name"];
    }
    EXPECT_EQ(catalogue["levelManager"]["savePointLevelIdxList"], nlohmann::json({0, 10, 20}));
    EXPECT_EQ(catalogue["rogueManager"]["goldPerTech"].size(), 3u);
    EXPECT_FALSE(fs::exists(_folder / "data" / "save.db")) << "the catalogue never touches a save";
}

/// The balance report on a copy of the assets cut down to two levels of two worlds, so that it stays
/// small.
TEST_F(TarnProgramTest, TheBalanceReportTablesEveryLevelAndStrength)
{
    const fs::path assets = _folder / "assets";
    fs::copy(TARN_SOURCE_DIR "/assets", assets, fs::copy_options::recursive);
    nlohmann::json levels = nlohmann::json::parse(std::ifstream(assets / "levels.json"));
    levels["levels"] = {levels["levels"][0], levels["levels"][10]};
    levels["levelManager"] = {{"levelBoostList", {1.0, 1.5}},
                              {"savePointLevelIdxList", {0, 1}},
                              {"unlockMinionLevelIdxList", {0}},
                              {"unlockMinionPrefabList", {"Imp"}}};
    std::ofstream(assets / "levels.json") << levels.dump();
    nlohmann::json techs = nlohmann::json::parse(std::ifstream(assets / "technologies.json"));
    techs["rogueManager"]["goldPerTech"] = {60, 120};
    std::ofstream(assets / "technologies.json") << techs.dump();

    ASSERT_EQ(Run("--balance 1 --seed 3", TarnLaunch{.assets = assets.string()}), 0) << Read("err.txt");

    const std::string report = Read("out.txt");
    EXPECT_NE(report.find("| Level_1_1 | 1-1 | 1.00 | 0/0/1 |"), std::string::npos) << report;
    EXPECT_NE(report.find("| Level_2_1 | 2-1 | 1.50 | 0/1/1 |"), std::string::npos) << report;
    EXPECT_NE(report.find("World 1, fresh account: "), std::string::npos) << report;
    EXPECT_NE(report.find("The last world's final 3 levels, capped upgrades: "), std::string::npos) << report;

    fs::remove(assets / "balance.json");
    EXPECT_EQ(Run("--balance 1", TarnLaunch{.assets = assets.string()}), 1);
    EXPECT_NE(Read("err.txt").find("balance.json"), std::string::npos) << Read("err.txt");
}

TEST_F(TarnProgramTest, BadSwitchesAreRefusedAndHelpNamesEverySwitch)
{
    EXPECT_EQ(Run("--bogus"), 2);
    EXPECT_NE(Read("err.txt").find("unknown switch --bogus"), std::string::npos);
    EXPECT_EQ(Run("--language fr"), 2);
    EXPECT_NE(Read("err.txt").find("bad value for --language: fr"), std::string::npos);
    EXPECT_EQ(Run("--frames"), 2);
    EXPECT_EQ(Run("--headless --size 20000x20000 --screenshot big.png"), 2);
    EXPECT_TRUE(Said("bad value for --size: 20000x20000; it takes a size WxH of at most 8192 pixels a side"))
        << Read("err.txt");
    EXPECT_EQ(Run("--help"), 0);
    for (const char* name :
         {"--headless",     "--data-dir",  "--seed",          "--frames",  "--language",   "--screenshot",
          "--script",       "--backend",   "--playfab-title", "--editor",  "--catalogue",  "--balance",
          "--autoplay",     "--battles",   "tap-world",       "dump FILE", "focus on|off", "clock SECONDS",
          "await-log TEXT", "ad OCCASION", "await-backend"})
    {
        EXPECT_NE(Read("out.txt").find(name), std::string::npos) << name;
    }
}

TEST_F(TarnProgramTest, WithoutADisplayTheProgramPointsToHeadless)
{
    // Asked for a driver that is not there, and left to pick one with no display at all: SDL would fall
    // back to drawing nowhere.
    for (const char* driver : {"no-such-video-driver", ""})
    {
        TarnLaunch launch;
        launch.videoDriver = driver;
        EXPECT_EQ(Run("--frames 1", launch), 1) << driver;
        EXPECT_TRUE(Said("Run tarn --headless to play without a window.")) << Read("err.txt");
        EXPECT_FALSE(std::filesystem::exists(SavePath()));
    }
}

} // namespace
} // namespace ProjectTarn
