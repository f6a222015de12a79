#include "engine/prefs/save_store.h"
#include "runtime/address_sanitizer.h"
#include "tests/game/app/tarn_program_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace ProjectTarn
{
namespace
{

/// `tarn --autoplay`: the bot plays through the screens and reports each battle.
class TarnAutoplayTest : public TarnProgramFixture
{
protected:
    /// The battle lines and the summary line of a run's output.
    void ReadLines(std::vector<nlohmann::json>& battles, nlohmann::json& summary) const
    {
        std::istringstream lines(Read("out.txt"));
        std::string line;
        while (std::getline(lines, line))
        {
            if (!line.starts_with("{"))
            {
                continue;
            }
            nlohmann::json parsed = nlohmann::json::parse(line);
            if (parsed.contains("summary"))
            {
                summary = parsed["summary"];
            }
            else
            {
                battles.push_back(std::move(parsed));
            }
        }
    }

    /// Every battle's save within its bounds: gold never negative, a deck of one to four different
    /// owned minions, stars within the shard list, the prison within its capacity.
    static void ExpectSoundSaves(const std::vector<nlohmann::json>& battles)
    {
        const nlohmann::json game =
            nlohmann::json::parse(std::ifstream(TARN_SOURCE_DIR "/assets/game.json"))["gameManager"];
        const auto starCap = game["minionUpgradeShardList"].size();
        for (const nlohmann::json& battle : battles)
        {
            const nlohmann::json& save = battle["save"];
            SCOPED_TRACE(battle.dump());
            EXPECT_GE(save["gold"].get<int>(), 0);
            const auto deck = save["deck"].get<std::vector<std::string>>();
            const auto owned = save["owned"].get<std::vector<std::string>>();
            EXPECT_GE(deck.size(), 1u);
            EXPECT_LE(deck.size(), 4u);
            const std::set<std::string> ownedSet(owned.begin(), owned.end());
            EXPECT_EQ(std::set<std::string>(deck.begin(), deck.end()).size(), deck.size()) << "no card twice";
            for (const std::string& card : deck)
            {
                EXPECT_TRUE(ownedSet.contains(card)) << card;
            }
            for (const auto& [name, stars] : save["stars"].items())
            {
                EXPECT_TRUE(ownedSet.contains(name)) << name;
                EXPECT_GE(stars.get<int>(), 0);
                EXPECT_LE(stars.get<size_t>(), starCap) << name;
            }
            const int capacity = game["initMaxHuman"].get<int>() +
                                 save["prisonLevel"].get<int>() * game["maxCountPerPrisonLevel"].get<int>();
            EXPECT_GE(save["humans"].get<int>(), 0);
            EXPECT_LE(save["humans"].get<int>(), capacity);
        }
    }
};

TEST_F(TarnAutoplayTest, TenBattlesPlayInARowTheSaveReflectsThemAndTheSameSeedPlaysTheSameBattles)
{
    // Under AddressSanitizer a battle takes some ten seconds: there, four battles are played twice.
    const int count = Runtime::ADDRESS_SANITIZED ? 4 : 10;
    const std::string args =
        "--headless --backend off --autoplay --battles " + std::to_string(count) + " --seed 5";
    ASSERT_EQ(Run(args), 0) << Read("err.txt");
    EXPECT_FALSE(Said("[Error]")) << Read("err.txt");
    std::vector<nlohmann::json> battles;
    nlohmann::json summary;
    ReadLines(battles, summary);
    ASSERT_EQ(battles.size(), static_cast<size_t>(count)) << Read("out.txt");
    EXPECT_EQ(summary["battles"], count);
    EXPECT_EQ(summary["asked"], count);
    int wins = 0;
    for (size_t i = 0; i < battles.size(); ++i)
    {
        const nlohmann::json& battle = battles[i];
        EXPECT_EQ(battle["battle"], i + 1);
        EXPECT_TRUE(battle["result"] == "win" || battle["result"] == "lose") << battle;
        EXPECT_GE(battle["rounds"].get<int>(), 1);
        EXPECT_GE(battle["level"].get<int>(), 1);
        wins += battle["result"] == "win" ? 1 : 0;
        // A win picks a technology unless it cleared the world.
        EXPECT_EQ(battle["techs"].size(),
                  battle["result"] == "win" && !battle["runEnded"].get<bool>() ? 1u : 0u)
            << battle;
    }
    EXPECT_EQ(summary["wins"], wins);
    ExpectSoundSaves(battles);

    // The save file holds what the last battle left.
    const nlohmann::json& last = battles.back()["save"];
    Engine::SaveStore save(SavePath());
    EXPECT_EQ(save.GetInt("currencyGold"), battles.back()["gold"].get<int>());
    EXPECT_EQ(save.GetStringList("deckListStr"), last["deck"].get<std::vector<std::string>>());
    EXPECT_EQ(save.GetInt("currencyHuman"), last["humans"].get<int>());

    const std::string first = Read("out.txt");
    std::filesystem::remove_all(Path("data"));
    ASSERT_EQ(Run(args), 0) << Read("err.txt");
    EXPECT_EQ(Read("out.txt"), first) << "the same seed plays the same battles";
}

// The bot also buys upgrades, summons, edits the deck and uses the prison between runs; bench/
// autoplay_memory.sh plays 100 battles (about three minutes), this test the first 20 (more than one run).
TEST_F(TarnAutoplayTest, BetweenRunsTheBotUsesEveryScreenAndTheSaveStaysSoundAfterEachBattle)
{
    ASSERT_EQ(Run("--headless --backend off --autoplay --battles 20 --seed 2"), 0) << Read("err.txt");
    std::vector<nlohmann::json> battles;
    nlohmann::json summary;
    ReadLines(battles, summary);
    ASSERT_EQ(battles.size(), 20u) << Read("out.txt");
    EXPECT_GE(summary["runs"].get<int>(), 2) << summary;
    ExpectSoundSaves(battles);
    // Upgrades bought, minions summoned and the deck changed between runs.
    Engine::SaveStore save(SavePath());
    int upgrades = 0;
    for (const char* key : {"upgradeLevelMinionMaxHp", "upgradeLevelMinionAtk", "upgradeLevelMinionDef",
                            "upgradeLevelMinionCritSummon", "upgradeLevelGold", "upgradeLevelLegendTech",
                            "upgradeLevelPlayerMaxCost", "upgradeLevelDeBuffMaxHp", "upgradeLevelDeBuffAtk"})
    {
        upgrades += save.GetInt(key);
    }
    EXPECT_GT(upgrades, 0);
    std::set<std::vector<std::string>> decks;
    for (const nlohmann::json& battle : battles)
    {
        decks.insert(battle["save"]["deck"].get<std::vector<std::string>>());
    }
    EXPECT_GT(decks.size(), 2u) << "the deck was edited";
}

TEST_F(TarnAutoplayTest, FramesBoundTheBotAndBadSwitchesAreRefused)
{
    ASSERT_EQ(Run("--headless --backend off --autoplay --frames 600"), 0) << Read("err.txt");
    std::vector<nlohmann::json> battles;
    nlohmann::json summary;
    ReadLines(battles, summary);
    EXPECT_TRUE(battles.empty());
    EXPECT_EQ(summary["battles"], 0);
    EXPECT_TRUE(summary["asked"].is_null());

    EXPECT_EQ(Run("--headless --battles 3"), 2);
    EXPECT_TRUE(Said("--battles counts the battles of --autoplay")) << Read("err.txt");
    EXPECT_EQ(Run("--headless --autoplay --battle 1"), 2);
    EXPECT_EQ(Run("--headless --autoplay --battles 0"), 2);
}

} // namespace
} // namespace ProjectTarn
