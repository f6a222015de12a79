#include "engine/prefs/save_store.h"
#include "tests/game/app/tarn_program_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace ProjectTarn
{
namespace
{

constexpr const char* STAGE = "UI/SafeArea/Main/Stage/Root";
constexpr const char* WIN = "UI/SafeArea/Results/WinPanel/Root";
constexpr const char* LOSE = "UI/SafeArea/Results/LosePanel/Root";
constexpr const char* CARDS = "UI/SafeArea/Results/WinPanel/Root/Content/TechPanel/Techs";

/// `tarn` as a player starts it: on the stage screen, and runs played from there.
class TarnStageScreenTest : public TarnProgramFixture
{
protected:
    /// The dumped objects of `dump`, by path.
    nlohmann::json Objects(const std::string& dump) const
    {
        const nlohmann::json scene = nlohmann::json::parse(Read(dump));
        nlohmann::json byPath = nlohmann::json::object();
        for (const nlohmann::json& object : scene["objects"])
        {
            byPath[object["path"].get<std::string>()] = object;
        }
        return byPath;
    }
    bool Drawn(const std::string& dump, const std::string& path) const
    {
        const nlohmann::json objects = Objects(dump);
        EXPECT_TRUE(objects.contains(path)) << path << " in " << dump;
        return objects.contains(path) && objects[path]["drawn"].get<bool>();
    }
    /// The names of the children of `path` in `dump`, in order.
    std::vector<std::string> Children(const std::string& dump, const std::string& path) const
    {
        const nlohmann::json scene = nlohmann::json::parse(Read(dump));
        const std::string prefix = path + "/";
        std::vector<std::string> names;
        for (const nlohmann::json& object : scene["objects"])
        {
            const std::string childPath = object["path"];
            if (childPath.starts_with(prefix) && childPath.find('/', prefix.size()) == std::string::npos)
            {
                names.push_back(childPath.substr(prefix.size()));
            }
        }
        return names;
    }
    /// The save of a player past the tutorials, in a run with `techs` when there are any.
    void SeedSave(const std::vector<std::string>& techs = {}) const
    {
        std::filesystem::create_directories(Path("data"));
        Engine::SaveStore save(SavePath());
        save.SetBoolMap("GAME_STATUS_SAVE", {});
        save.SetBool("hasBattleData", !techs.empty());
        save.SetStringList("techListStr", techs);
        ASSERT_TRUE(save.Commit());
    }
};

struct StartSwitches
{
    const char* name;
    const char* switches;
    const char* worldName;

    friend void PrintTo(const StartSwitches& start, std::ostream* out) { *out << start.name; }
};

class TarnStageStartTest : public TarnStageScreenTest, public ::testing::WithParamInterface<StartSwitches>
{
};

TEST_P(TarnStageStartTest, WithOrWithoutSwitchesTheGameOpensOnItsStageScreen)
{
    ASSERT_EQ(Run(std::string("--headless --backend off ") + GetParam().switches + " --script " +
                  Script("frames 2\ndump start.json\n")),
              0)
        << Read("err.txt");

    EXPECT_TRUE(Drawn("start.json", STAGE));
    EXPECT_TRUE(Drawn("start.json", std::string(STAGE) + "/Actions/StartBtn"));
    EXPECT_FALSE(Drawn("start.json", std::string(STAGE) + "/Actions/ContinueBtn")) << "no run yet";
    EXPECT_EQ(Objects("start.json")[std::string(STAGE) + "/World/Name"]["text"], GetParam().worldName);
    EXPECT_FALSE(Drawn("start.json", WIN));
    EXPECT_FALSE(Drawn("start.json", LOSE));
}

INSTANTIATE_TEST_SUITE_P(Switches, TarnStageStartTest,
                         ::testing::Values(StartSwitches{"None", "", "Whispering Woods"},
                                           StartSwitches{"Seed", "--seed 3", "Whispering Woods"},
                                           StartSwitches{"Chinese", "--language zh-Hans", "低语森林"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TarnStageScreenTest, ALostRunEndsOnTheLosePanelAndItsRewardLeadsBackToTheStageScreen)
{
    SeedSave();
    ASSERT_EQ(Run("--headless --backend off --seed 7 --script " +
                  Script(std::string("frames 2\ntap ") + STAGE +
                         "/Actions/StartBtn\nframes 2\ndump battle.json\n"
                         // No card is played: every round's budget goes unspent until the rounds run out.
                         "wait 90\ndump lost.json\ntap " +
                         LOSE + "/Content/Panel/CollectBtn\nframes 2\ndump back.json\n")),
              0)
        << Read("err.txt");

    EXPECT_FALSE(Drawn("battle.json", STAGE));
    EXPECT_TRUE(Drawn("lost.json", LOSE));
    EXPECT_FALSE(Drawn("back.json", LOSE));
    EXPECT_TRUE(Drawn("back.json", STAGE));
    EXPECT_FALSE(Drawn("back.json", std::string(STAGE) + "/Actions/ContinueBtn"));
    Engine::SaveStore save(SavePath());
    EXPECT_FALSE(save.GetBool("hasBattleData", true));
}

TEST_F(TarnStageScreenTest, AWonLevelOffersThreeCardsAndTheOneTappedLeadsIntoTheNextBattle)
{
    // Technologies that summon for free each round win the first level without a card played.
    SeedSave({"GraveCall", "GraveCall", "GraveCall", "GraveCall", "GraveCall", "GraveCall", "GraveCall",
              "GraveCall", "Warlord", "TitanCall"});

    ASSERT_EQ(Run("--headless --backend off --seed 7 --script " +
                  Script(std::string("frames 2\ntap ") + STAGE +
                         "/Actions/ContinueBtn\nwait 200\ndump won.json\ntap " + CARDS +
                         "/*#1\nframes 2\ndump next.json\n")),
              0)
        << Read("err.txt");

    ASSERT_TRUE(Drawn("won.json", WIN));
    const std::vector<std::string> cards = Children("won.json", CARDS);
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_FALSE(Drawn("next.json", WIN));
    EXPECT_FALSE(Drawn("next.json", STAGE)) << "the next battle began at once";
    Engine::SaveStore save(SavePath());
    EXPECT_EQ(save.GetInt("currentLevel"), 1);
    EXPECT_TRUE(save.GetBool("hasBattleData"));
    const std::vector<std::string> techs = save.GetStringList("techListStr");
    ASSERT_EQ(techs.size(), 11u);
    EXPECT_EQ(techs.back(), cards.front());
}

} // namespace
} // namespace ProjectTarn
