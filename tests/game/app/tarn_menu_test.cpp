#include "engine/prefs/save_store.h"
#include "tests/game/app/tarn_program_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace ProjectTarn
{
namespace MenuProgramTests
{

namespace fs = std::filesystem;

constexpr const char* MENU_BTN = "UI/SafeArea/TopBar/TopPanel/Root/MenuBtn";
constexpr const char* CHEAT_BTN = "UI/SafeArea/TopBar/TopPanel/Root/CheatBtn";
constexpr const char* WINDOW = "UI/SafeArea/Menu/MenuPanel/Root/Window/";
constexpr const char* AWAIT_LOGIN = "await-log Online: logged in as\n";

/// The `tarn` program played through its menu, as a player does it: taps, Escape, dumps.
class TarnMenuTest : public TarnProgramFixture
{
protected:
    std::string TextOf(const std::string& dump, const std::string& path) const
    {
        return Object(dump, path).value("text", std::string());
    }
};

TEST_F(TarnMenuTest, WipingTheSaveQuitsWithoutSavingAndTheNextStartIsAFreshGame)
{
    SeedSave(4321);
    ASSERT_EQ(
        Run("--headless --script " + Script(std::string("frames 3\ntap ") + MENU_BTN + "\ntap " + WINDOW +
                                            "WipeBtn\ntap UI/SafeArea/Menu/MenuPanel/Root/ResetConfirm/"
                                            "Window/ConfirmBtn\n")),
        0)
        << Read("err.txt");
    EXPECT_FALSE(fs::exists(SavePath())) << "the quit after the wipe wrote no save";

    ASSERT_EQ(Run("--headless --frames 30"), 0) << Read("err.txt");
    Engine::SaveStore save(SavePath());
    ASSERT_TRUE(save.FileExists());
    EXPECT_EQ(save.GetInt("currencyGold", -1), 1000) << "the starting gold of a new game";
    // The welcome has begun again; every later tutorial is ahead.
    const std::map<std::string, bool> ahead{{"GAME_STATUS_FIRST_GAME", false},
                                            {"GAME_STATUS_FIRST_BATTLE", true},
                                            {"GAME_STATUS_FIRST_ROUND_1", true},
                                            {"GAME_STATUS_FIRST_ROUND_2", true},
                                            {"GAME_STATUS_FIRST_TECH", true}};
    EXPECT_EQ(save.GetBoolMap("GAME_STATUS_SAVE"), ahead) << "every tutorial is ahead again";
}

TEST_F(TarnMenuTest, ADevelopersTreeShowsTheCheatButtonAndItOpensTheCheatPanel)
{
    ASSERT_EQ(Run("--headless --script " +
                  Script(std::string(AWAIT_LOGIN) + "frames 2\ntap " + CHEAT_BTN + "\ndump cheats.json\n")),
              0)
        << Read("err.txt");
    EXPECT_EQ(Object("cheats.json", CHEAT_BTN)["activeInHierarchy"], true);
    EXPECT_EQ(Object("cheats.json", "UI/SafeArea/Menu/MenuPanel/CheatPanel")["activeInHierarchy"], true);
}

TEST_F(TarnMenuTest, APlayersBuildNeverShowsTheCheatButton)
{
    const std::string assets = CopyAssets();
    const fs::path settings = fs::path(assets) / "settings/GeneralCorvexSettings.json";
    nlohmann::json json = nlohmann::json::parse(std::ifstream(settings));
    json["environment"] = "Production";
    std::ofstream(settings) << json.dump(2);
    TarnLaunch launch;
    launch.assets = assets;

    ASSERT_EQ(Run("--headless --script " + Script(std::string(AWAIT_LOGIN) + "frames 30\ndump player.json\n"),
                  launch),
              0)
        << Read("err.txt");
    EXPECT_EQ(Object("player.json", CHEAT_BTN)["active"], false);
    EXPECT_EQ(Object("player.json", "UI/SafeArea/Menu/MenuPanel/CheatPanel")["active"], false);
}

TEST_F(TarnMenuTest, TheMenuShowsTheLoggedInPlayersId)
{
    ASSERT_EQ(Run("--headless --script " +
                  Script(std::string(AWAIT_LOGIN) + "tap " + MENU_BTN + "\ndump menu.json\n")),
              0)
        << Read("err.txt");
    std::smatch login;
    const std::string log = Read("err.txt") + Read("out.txt");
    ASSERT_TRUE(std::regex_search(log, login, std::regex("Online: logged in as (\\S+)"))) << log;
    EXPECT_EQ(TextOf("menu.json", std::string(WINDOW) + "PlayerId/Value"), login[1].str());
}

struct LanguageCase
{
    const char* language;
    const char* title;
    const char* resume;
};

class TarnMenuLanguageTest : public TarnMenuTest, public ::testing::WithParamInterface<LanguageCase>
{
};

TEST_P(TarnMenuLanguageTest, EscapeOpensTheMenuInTheLanguageOfTheRunAlsoInTheShowcase)
{
    const LanguageCase& c = GetParam();
    const std::string script = Script("frames 3\nkey Escape\nframes 2\ndump menu.json\n");
    ASSERT_EQ(Run(std::string("--headless --backend off --language ") + c.language + " --script " + script),
              0)
        << Read("err.txt");
    EXPECT_EQ(Object("menu.json", "UI/SafeArea/Menu/MenuPanel/Root")["activeInHierarchy"], true);
    EXPECT_EQ(TextOf("menu.json", std::string(WINDOW) + "Title"), c.title);
    EXPECT_EQ(TextOf("menu.json", std::string(WINDOW) + "ResumeBtn/Text"), c.resume);

    ASSERT_EQ(Run(std::string("--headless --backend off --showcase --language ") + c.language + " --script " +
                  script),
              0)
        << Read("err.txt");
    EXPECT_EQ(TextOf("menu.json", "UI/Menu/Panel/Title"), c.title);
    EXPECT_EQ(TextOf("menu.json", "UI/Menu/Panel/ResumeBtn/Text"), c.resume);
}

INSTANTIATE_TEST_SUITE_P(Languages, TarnMenuLanguageTest,
                         ::testing::Values(LanguageCase{"en", "Menu", "Resume"},
                                           LanguageCase{"zh-Hans", "菜单", "继续游戏"}),
                         [](const auto& info)
                         { return info.param.language == std::string("en") ? "English" : "Chinese"; });

} // namespace MenuProgramTests
} // namespace ProjectTarn
