#include "engine/prefs/save_store.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

/// The `tarn` program run headless for a second of frames in a fresh data folder: the game starts from
/// the shipped assets and writes its save file when it quits.
TEST(TarnGameStartTest, AHeadlessRunOfAFreshGameQuitsWithTheFreshSave)
{
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("tarn-game-start-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    const std::string command =
        "TARN_ASSETS_DIR='" + std::string(TARN_SOURCE_DIR) + "/assets' '" + std::string(TARN_BINARY_DIR) +
        "/game/app/tarn' --headless --frames 60 --data-dir '" + dataDir.string() + "' 2>/dev/null";

    const int status = std::system(command.c_str());

    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    Engine::SaveStore save((dataDir / "save.db").string());
    ASSERT_TRUE(save.FileExists());
    const std::map<std::string, int32_t> freshInts{{"currentLevel", 0},
                                                   {"savePoint", 0},
                                                   {"currencyGold", 1000},
                                                   {"currencyHuman", 0},
                                                   {"prisonLevel", 0},
                                                   {"upgradeLevelMinionMaxHp", 0},
                                                   {"upgradeLevelMinionAtk", 0},
                                                   {"upgradeLevelMinionDef", 0},
                                                   {"upgradeLevelMinionCritSummon", 0},
                                                   {"upgradeLevelGold", 0},
                                                   {"upgradeLevelLegendTech", 0},
                                                   {"upgradeLevelPlayerMaxCost", 0},
                                                   {"upgradeLevelDeBuffMaxHp", 0},
                                                   {"upgradeLevelDeBuffAtk", 0},
                                                   {"adDailyRewardUsedCount", 0},
                                                   {"lastAdDailRewardDate", 0},
                                                   {"adGachaUsedCount", 0},
                                                   {"lastAdGachaDate", 0},
                                                   {"adUpgradeUsedCount", 0},
                                                   {"lastAdUpgradeDate", 0},
                                                   {"missedGoldCount", 0}};
    for (const auto& [key, value] : freshInts)
    {
        EXPECT_TRUE(save.HasKey(key)) << key;
        EXPECT_EQ(save.GetInt(key, -1), value) << key;
    }
    const std::map<std::string, bool> flags{{"GAME_STATUS_FIRST_GAME", false},
                                            {"GAME_STATUS_FIRST_BATTLE", true},
                                            {"GAME_STATUS_FIRST_ROUND_1", true},
                                            {"GAME_STATUS_FIRST_ROUND_2", true},
                                            {"GAME_STATUS_FIRST_TECH", true}};
    EXPECT_EQ(save.GetBoolMap("GAME_STATUS_SAVE"), flags);
    EXPECT_TRUE(save.HasKey("hasBattleData"));
    EXPECT_FALSE(save.GetBool("hasBattleData", true));
    EXPECT_EQ(save.GetStringList("deckListStr"), (std::vector<std::string>{"Bone", "BoneArcher"}));
    EXPECT_EQ(save.GetStringList("unlockedCardListStr"),
              (std::vector<std::string>{"Bone", "BoneArcher", "Zombie"}));
    EXPECT_TRUE(save.HasKey("techListStr"));
    EXPECT_TRUE(save.GetStringList("techListStr", {"x"}).empty());
    EXPECT_TRUE(save.HasKey("ShardDict"));
    EXPECT_TRUE(save.HasKey("MinionStarLevelDict"));
    EXPECT_TRUE(save.GetBool("damageShow", false));
    EXPECT_TRUE(save.HasKey("mute"));
    EXPECT_FALSE(save.GetBool("mute", true));
    EXPECT_TRUE(save.HasKey("missedTechStr"));
    EXPECT_EQ(save.GetString("missedTechStr", "x"), "");
    std::filesystem::remove_all(dataDir);
}

/// A battle run whose towers name a projectile that does not exist: the program says which file and
/// field at start-up, plays nothing, saves nothing and ends.
TEST(TarnGameStartTest, ADamagedAssetIsNamedAtStartUpAndNothingIsSaved)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("tarn-damaged-assets-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy(std::string(TARN_SOURCE_DIR) + "/assets", folder / "assets", fs::copy_options::recursive);
    {
        std::ifstream in(folder / "assets" / "towers.json");
        nlohmann::json towers = nlohmann::json::parse(in);
        towers["towers"][0]["gun"]["arrow"] = "Spear";
        std::ofstream(folder / "assets" / "towers.json") << towers.dump(2);
    }
    // The frame bound only keeps a faulty build from running for ever.
    const std::string command =
        "TARN_ASSETS_DIR='" + (folder / "assets").string() + "' '" + std::string(TARN_BINARY_DIR) +
        "/game/app/tarn' --headless --battle 1 --frames 100000" + " --backend off --data-dir '" +
        (folder / "data").string() + "' > '" + (folder / "out.txt").string() + "' 2> '" +
        (folder / "err.txt").string() + "'";

    const int status = std::system(command.c_str());

    ASSERT_TRUE(WIFEXITED(status));
    std::ifstream err(folder / "err.txt");
    const std::string errors((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_NE(errors.find("Game assets: towers.json: The field 'towers[0].gun.arrow' names the unknown "
                          "projectile 'Spear'."),
              std::string::npos)
        << errors;
    EXPECT_EQ(fs::file_size(folder / "out.txt"), 0u) << "no battle was played";
    EXPECT_FALSE(fs::exists(folder / "data" / "save.db"));
    fs::remove_all(folder);
}

} // namespace
