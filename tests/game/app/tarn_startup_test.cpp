#include "tests/game/app/tarn_program_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace ProjectTarn
{
namespace
{

namespace fs = std::filesystem;

/// A set-up the game cannot start from, and what it must say.
struct StartupFault
{
    const char* name;
    /// Prepares the test's folder; returns the switches to add (and may change the launch).
    std::function<std::string(const TarnProgramFixture&, TarnLaunch&)> arrange;
    /// Texts the one message holds.
    std::vector<std::string> said;

    friend void PrintTo(const StartupFault& fault, std::ostream* out) { *out << fault.name; }
};

class TarnStartupTest : public TarnProgramFixture, public ::testing::WithParamInterface<StartupFault>
{
public:
    /// Damages a file of a copy of the assets that the launch then uses.
    static std::function<std::string(const TarnProgramFixture&, TarnLaunch&)> Damaged(std::string file,
                                                                                      std::string text)
    {
        return [file, text](const TarnProgramFixture& test, TarnLaunch& launch)
        {
            launch.assets = test.CopyAssets();
            if (text.empty())
            {
                fs::remove(fs::path(launch.assets) / file);
            }
            else
            {
                std::ofstream(fs::path(launch.assets) / file, std::ios::binary) << text;
            }
            return std::string();
        };
    }

    /// A copy of the assets whose fresh game's deck names a minion that does not exist.
    static std::string UnknownDeckMinion(const TarnProgramFixture& test, TarnLaunch& launch)
    {
        launch.assets = test.CopyAssets();
        const fs::path file = fs::path(launch.assets) / "game.json";
        nlohmann::json game = nlohmann::json::parse(std::ifstream(file));
        game["gameManager"]["freshGame"]["deckList"].push_back("Nobody");
        std::ofstream(file) << game.dump(2);
        return {};
    }
};

TEST_P(TarnStartupTest, TheStartStopsWithOneMessageAndTheSaveUntouched)
{
    SeedSave(4321);
    const std::string before = Read("data/save.db");
    TarnLaunch launch;
    const std::string switches = GetParam().arrange(*this, launch);

    EXPECT_EQ(Run("--headless --battle 1 " + switches, launch), 1);

    const std::string errors = Read("err.txt");
    EXPECT_TRUE(errors.starts_with("tarn: cannot start: ")) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    for (const std::string& text : GetParam().said)
    {
        EXPECT_NE(errors.find(text), std::string::npos) << text << " in " << errors;
    }
    EXPECT_EQ(Read("out.txt"), "") << "no battle was played";
    EXPECT_EQ(Read("data/save.db"), before) << "the save is byte for byte as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, TarnStartupTest,
    ::testing::Values(
        StartupFault{"EmptyAssetsFolder",
                     [](const TarnProgramFixture& test, TarnLaunch& launch)
                     {
                         launch.assets = test.Path("empty").string();
                         fs::create_directories(launch.assets);
                         return std::string();
                     },
                     {"Game assets: game.json: the file is missing", "empty"}},
        StartupFault{"DamagedMinions",
                     TarnStartupTest::Damaged("minions.json", "{\"minions\": [{\"name\": \"Bone\","),
                     {"Game assets: minions.json: the file is not valid JSON"}},
        StartupFault{"MissingLevels",
                     TarnStartupTest::Damaged("levels.json", ""),
                     {"Game assets: levels.json: the file is missing"}},
        StartupFault{"DeckOfAnUnknownMinion",
                     &TarnStartupTest::UnknownDeckMinion,
                     {"Game assets: game.json", "Nobody"}},
        StartupFault{"DamagedTermTable",
                     TarnStartupTest::Damaged("localization/terms.json", "{\"terms\": 3}"),
                     {"Game assets: localization/terms.json", "is not valid"}},
        StartupFault{"DamagedSettingsAsset",
                     TarnStartupTest::Damaged("settings/GeneralCorvexSettings.json", "{"),
                     {"The settings asset", "GeneralCorvexSettings.json' cannot be read"}},
        StartupFault{"SettingsOfTheWrongKind",
                     TarnStartupTest::Damaged("settings/PlayFabCorvexSettings.json",
                                              "{\"overrideStaticAuthenticationContext\": \"yes\"}"),
                     {"PlayFabCorvexSettings.json' cannot be read"}},
        StartupFault{"MissingSettingsAsset",
                     TarnStartupTest::Damaged("settings/GeneralPurchasingSettings.json", ""),
                     {"GeneralPurchasingSettings.json' is missing"}},
        StartupFault{"DataFolderThatCannotBeMade",
                     [](const TarnProgramFixture&, TarnLaunch&)
                     { return std::string("--data-dir /proc/tarn-data"); },
                     {"the data folder /proc/tarn-data cannot be created"}},
        StartupFault{"DataFolderBehindAFile",
                     [](const TarnProgramFixture& test, TarnLaunch&)
                     {
                         std::ofstream(test.Path("blocker")) << "a file";
                         return "--data-dir '" + test.Path("blocker").string() + "/data'";
                     },
                     {"the data folder", "blocker/data cannot be created"}},
        StartupFault{"SaveThatIsAFolder",
                     [](const TarnProgramFixture& test, TarnLaunch&)
                     {
                         fs::create_directories(test.Path("other/save.db"));
                         return std::string("--data-dir other");
                     },
                     {"the save other/save.db cannot be used: it is not a file"}}),
    [](const ::testing::TestParamInfo<StartupFault>& info) { return info.param.name; });

/// Where the program finds its assets and keeps the player's data.
using TarnPlacesTest = TarnProgramFixture;

TEST_F(TarnPlacesTest, AReadOnlyDataFolderStopsTheStart)
{
    if (::geteuid() == 0)
    {
        GTEST_SKIP() << "permissions do not bind the superuser";
    }
    fs::create_directories(Path("data"));
    fs::permissions(Path("data"), fs::perms::owner_read | fs::perms::owner_exec);

    EXPECT_EQ(Run("--headless --frames 5"), 1);

    fs::permissions(Path("data"), fs::perms::owner_all);
    EXPECT_TRUE(Said("cannot be written")) << Read("err.txt");
}

TEST_F(TarnPlacesTest, FromAnotherFolderTheBuiltProgramFindsItsAssetsByItself)
{
    ExpectABattleFromAnotherFolder(TARN_BINARY_DIR "/game/app/tarn");
}

TEST_F(TarnPlacesTest, WithoutDataDirThePlayerDataLivesInTheUsersDataFolderWhichHelpNames)
{
    TarnLaunch launch;
    launch.dataDir = false;
    launch.environment = "HOME='" + Path("home").string() + "' XDG_DATA_HOME=";
    fs::create_directories(Path("home"));
    const fs::path expected = Path("home") / ".local" / "share" / "tarn";

    ASSERT_EQ(Run("--help", launch), 0);
    EXPECT_NE(Read("out.txt").find("(default: " + expected.string() + ")"), std::string::npos)
        << Read("out.txt");
    ASSERT_EQ(Run("--headless --backend off --frames 5", launch), 0) << Read("err.txt");
    EXPECT_TRUE(fs::exists(expected / "save.db"));

    launch.environment = "XDG_DATA_HOME='" + Path("xdg").string() + "'";
    ASSERT_EQ(Run("--help", launch), 0);
    EXPECT_NE(Read("out.txt").find("(default: " + (Path("xdg") / "tarn").string() + ")"), std::string::npos);
}

/// The first copy of the game, started in the background on the test's data folder; stopped with
/// the test.
class TarnSecondInstanceTest : public TarnProgramFixture
{
protected:
    void TearDown() override
    {
        if (_first > 0)
        {
            ::kill(_first, SIGTERM);
            ::waitpid(_first, nullptr, 0);
        }
        TarnProgramFixture::TearDown();
    }

    /// Starts the first copy and returns once it is playing (its script has dumped the scene).
    void StartFirst()
    {
        Script("dump playing.json\nwait 86400\n");
        const std::string command =
            "exec sh -c \"" + Command("--headless --showcase --script script.txt", {}) + "\"";
        _first = ::fork();
        ASSERT_GE(_first, 0);
        if (_first == 0)
        {
            ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        for (int tries = 0; tries < 6000 && !fs::exists(Path("playing.json")); ++tries)
        {
            ::usleep(10000);
        }
        ASSERT_TRUE(fs::exists(Path("playing.json"))) << "the first copy did not start";
    }

    pid_t _first = -1;
};

TEST_F(TarnSecondInstanceTest, ASecondCopyOnTheSameDataFolderIsRefusedNamingTheFolder)
{
    StartFirst();

    EXPECT_EQ(Run("--headless --backend off --battle 1"), 1);

    EXPECT_TRUE(
        Said("cannot start: the data folder " + Path("data").string() + " is in use by another running copy"))
        << Read("err.txt");
    EXPECT_EQ(Read("out.txt"), "");
}

} // namespace
} // namespace ProjectTarn
