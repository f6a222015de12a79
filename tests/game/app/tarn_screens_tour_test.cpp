#include "engine/prefs/save_store.h"
#include "tests/game/app/tarn_program_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <vector>

namespace ProjectTarn
{
namespace
{

constexpr const char* TOUR_STAGE = "UI/SafeArea/Main/Stage/Root";
constexpr const char* TOUR_TABS = "UI/SafeArea/BottomBar/ButtonPanel/Root/Tabs";
constexpr const char* TOUR_CARDS = "UI/SafeArea/Battle/BattlePanel/Root/Cards/MinionCard(Clone)#";
constexpr const char* TOUR_CARD = "UI/SafeArea/Battle/BattlePanel/Root/Cards/MinionCard(Clone)#1";
constexpr const char* TOUR_LOSE = "UI/SafeArea/Results/LosePanel/Root";
constexpr const char* TOUR_WIN = "UI/SafeArea/Results/WinPanel/Root";
constexpr const char* TOUR_TUTORIALS = "UI/SafeArea/Tutorial/TutorialPanel/Root/";
constexpr const char* TOUR_SECONDS = "UI/SafeArea/Battle/BattleTime/Root/Clock/Seconds";
constexpr const char* TOUR_GOLD = "UI/SafeArea/TopBar/TopPanel/Root/Gold/Amount";

/// Whole sessions of `tarn --headless --script` from a fresh data folder, checked through the dumps
/// and the save; each step's screenshot stays in the test's folder while it runs.
using TarnScreensTourTest = TarnProgramFixture;

// Played from a save past the tutorials: the first battle's pauses are the next test's.
TEST_F(TarnScreensTourTest, ARunStartedFromTheStageScreenSummonsByHoldingACardAndEndsBackThere)
{
    SeedSave(1000, true);
    const std::string script = std::string("frames 2\nscreenshot stage.png\ntap ") + TOUR_STAGE +
                               "/Actions/StartBtn\nwait 3\nhold " + TOUR_CARD +
                               " 0.8\nwait 0.5\nscreenshot summoned.png\ndump summoned.json\n"
                               // One hold in the first round is too little for the first level.
                               "wait 90\nscreenshot lost.png\ndump lost.json\ntap " +
                               TOUR_LOSE +
                               "/Content/Panel/CollectBtn\nwait 1\nscreenshot back.png\ndump back.json\n";

    ASSERT_EQ(Run("--headless --backend off --seed 7 --script " + Script(script)), 0) << Read("err.txt");

    EXPECT_LT(
        std::stoi(TextIn("summoned.json", "UI/SafeArea/Battle/BattlePanel/Root/Bottom/Budget/Bar/Count")), 10)
        << "the hold spent some of the round's budget";
    EXPECT_EQ(TextIn("summoned.json", "UI/SafeArea/Battle/BattleTime/Root/Clock/Phase"), "DEPLOY");
    EXPECT_TRUE(DrawnIn("lost.json", TOUR_LOSE));
    EXPECT_TRUE(DrawnIn("back.json", TOUR_STAGE));
    EXPECT_FALSE(DrawnIn("back.json", TOUR_LOSE));
    EXPECT_TRUE(DrawnIn("back.json", std::string(TOUR_STAGE) + "/Actions/StartBtn"));
    Engine::SaveStore save(SavePath());
    EXPECT_FALSE(save.GetBool("hasBattleData", true)) << "the lost run is over";
    EXPECT_GT(save.GetInt("currencyGold"), 1000) << "the kills paid";
}

struct Language
{
    const char* name;
    const char* code;
    /// The welcome's title, the collection's deck title and the upgrade screen's title.
    const char* welcomeTitle;
    const char* deckTitle;
    const char* upgradesTitle;

    friend void PrintTo(const Language& language, std::ostream* out) { *out << language.name; }
};

class TarnScreensTourLanguageTest : public TarnScreensTourTest, public ::testing::WithParamInterface<Language>
{
};

/// Whether the hint of the tutorial `name` ("DestroyTarget") is drawn in `dump`.
bool HintIn(const TarnProgramFixture& tour, const std::string& dump, const std::string& name)
{
    return tour.DrawnIn(dump, std::string(TOUR_TUTORIALS) + name + "/Hint");
}

TEST_P(TarnScreensTourLanguageTest, TheTutorialsPlayThroughTheFirstWinThenEveryScreenIsVisitedAndUsed)
{
    const std::string tabs = std::string(TOUR_TABS) + "/";
    const std::string cards = TOUR_CARDS;
    // Seed 7's first battle is won in its fifth round by these holds; the waits outlast the rounds,
    // and a pause waits for the tap that ends it.
    const std::string tutorials =
        "frames 2\nscreenshot welcome.png\ndump welcome.json\ntap " + std::string(TOUR_STAGE) +
        "/Actions/StartBtn\nwait 3\nscreenshot target.png\ndump target.json\nwait 2\ndump "
        "target_later.json\n" +
        "tap " + TOUR_TUTORIALS +
        "DestroyTarget/Hint/Bubble/GotIt\nframes 2\nwait 2\nscreenshot summon.png\n" +
        "dump summon.json\ntap " + cards + "1\nwait 2.5\ndump resumed.json\nhold " + cards +
        "1 3\nwait 45\ndump round2.json\ntap " + cards + "1\nhold " + cards + "2 3\nwait 40\nhold " + cards +
        "1 2\nhold " + cards + "2 2\nwait 40\nscreenshot won.png\ndump won.json\ntap " + TOUR_WIN +
        "/Content/TechPanel/Techs/*#1\nwait 1\ndump picked.json\n"
        // The next battle begins at once: given up under its round banner, back to the stage screen.
        "tap UI/SafeArea/Battle/BattleTime/Root/Abandon\nwait 3\nscreenshot stage.png\ndump stage.json\n";
    const std::string screens =
        "tap " + tabs + "MinionTab\nframes 5\nscreenshot collection.png\ndump collection.json\n" +
        "tap UI/SafeArea/Main/Collection/Root/List/Cards/Zombie/Battle\nframes 3\ndump deck.json\n" + "tap " +
        tabs + "UpgradeTab\nframes 5\ntap UI/SafeArea/Main/Upgrades/Root/Purchase/BuyBtn\nwait 1\n" +
        "screenshot upgrades.png\ndump upgrades.json\n" + "tap " + tabs +
        "SummonTab\nframes 5\ntap UI/SafeArea/Main/Summoning/Root/GoldSummon\nwait 0.5\n" +
        "screenshot summoning.png\ntap UI/SafeArea/Main/Summoning/Root/Result/Skip\nwait 3\n"
        "dump summoned.json\ntap UI/SafeArea/Main/Summoning/Root/Result/Close\nframes 3\n" +
        "tap " + tabs + "ShopTab\nframes 5\nscreenshot prison.png\ndump prison.json\n" +
        "tap UI/SafeArea/TopBar/TopPanel/Root/MenuBtn\nframes 5\nscreenshot menu.png\ndump menu.json\n" +
        "tap UI/SafeArea/Menu/MenuPanel/Root/Window/Settings/DamageRow/DamageBtn\nframes 2\n" +
        "tap UI/SafeArea/Menu/MenuPanel/Root/Window/CloseBtn\nframes 3\ndump closed.json\n";

    ASSERT_EQ(Run(std::string("--headless --backend off --seed 7 --language ") + GetParam().code +
                  " --script " + Script(tutorials + screens)),
              0)
        << Read("err.txt");

    // The welcome, until the run starts.
    EXPECT_TRUE(HintIn(*this, "welcome.json", "GameEntry"));
    EXPECT_EQ(TextIn("welcome.json", std::string(TOUR_TUTORIALS) + "GameEntry/Hint/Bubble/Title"),
              GetParam().welcomeTitle);
    EXPECT_FALSE(HintIn(*this, "target.json", "GameEntry"));
    // The target pause: the countdown stands while it shows, and its button hands over to the summon
    // pause, which stands too until a card is tapped.
    EXPECT_TRUE(HintIn(*this, "target.json", "DestroyTarget"));
    const std::string deploySeconds = TextIn("target.json", TOUR_SECONDS);
    EXPECT_EQ(TextIn("target_later.json", TOUR_SECONDS), deploySeconds) << "two seconds later";
    EXPECT_TRUE(HintIn(*this, "summon.json", "MinionSummon"));
    EXPECT_FALSE(HintIn(*this, "summon.json", "DestroyTarget"));
    EXPECT_EQ(TextIn("summon.json", TOUR_SECONDS), deploySeconds);
    EXPECT_FALSE(HintIn(*this, "resumed.json", "MinionSummon"));
    EXPECT_LT(std::stoi(TextIn("resumed.json", TOUR_SECONDS)), std::stoi(deploySeconds)) << "time goes on";
    // The second round's summon pause, then the win and its technology hint.
    EXPECT_TRUE(HintIn(*this, "round2.json", "MinionSummon"));
    EXPECT_EQ(TextIn("round2.json", "UI/SafeArea/Battle/BattlePanel/Root/Top/Round/Value"), "2/6");
    EXPECT_EQ(TextIn("round2.json", TOUR_SECONDS), deploySeconds);
    EXPECT_TRUE(DrawnIn("won.json", TOUR_WIN));
    EXPECT_TRUE(HintIn(*this, "won.json", "TechSelect"));
    EXPECT_FALSE(DrawnIn("picked.json", TOUR_WIN));
    EXPECT_FALSE(HintIn(*this, "picked.json", "TechSelect"));
    // Given up under the next round banner: the stage screen, with no banner and no pause over it.
    EXPECT_TRUE(DrawnIn("stage.json", std::string(TOUR_STAGE) + "/Actions/ContinueBtn"));
    EXPECT_FALSE(DrawnIn("stage.json", "UI/SafeArea/Battle/RoundBanner/Root"));
    for (const char* hint : {"GameEntry", "DestroyTarget", "MinionSummon", "TechSelect"})
    {
        EXPECT_FALSE(HintIn(*this, "stage.json", hint)) << hint;
    }
    const int goldAfterTheWin = std::stoi(TextIn("stage.json", TOUR_GOLD));
    EXPECT_GT(goldAfterTheWin, 1000) << "the win paid";

    EXPECT_EQ(TextIn("collection.json", "UI/SafeArea/Main/Collection/Root/DeckTitle"), GetParam().deckTitle);
    EXPECT_TRUE(DrawnIn("deck.json", "UI/SafeArea/Main/Collection/Root/Deck/Cards/Zombie"))
        << "added to the deck";
    EXPECT_EQ(TextIn("upgrades.json", "UI/SafeArea/Main/Upgrades/Root/Title"), GetParam().upgradesTitle);
    EXPECT_TRUE(DrawnIn("summoned.json", "UI/SafeArea/Main/Summoning/Root/Result/Name"));
    EXPECT_EQ(TextIn("prison.json", "UI/SafeArea/Main/Prison/Root/Panel/Count/Value"), "0/10");
    EXPECT_TRUE(DrawnIn("menu.json", "UI/SafeArea/Menu/MenuPanel/Root"));
    EXPECT_FALSE(DrawnIn("closed.json", "UI/SafeArea/Menu/MenuPanel/Root"));

    Engine::SaveStore save(SavePath());
    const std::vector<std::string> deck = save.GetStringList("deckListStr");
    ASSERT_GE(deck.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(deck.begin(), deck.begin() + 3),
              (std::vector<std::string>{"Bone", "BoneArcher", "Zombie"}))
        << "a newly summoned minion may join after the one added";
    EXPECT_EQ(save.GetInt("currencyGold"), goldAfterTheWin - 100 - 500) << "an upgrade and a summon paid";
    EXPECT_FALSE(save.GetBool("damageShow", true)) << "the menu's switch was kept";
    for (const auto& [flag, ahead] : save.GetBoolMap("GAME_STATUS_SAVE"))
    {
        EXPECT_FALSE(ahead) << flag << ": every tutorial has played";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, TarnScreensTourLanguageTest,
    ::testing::Values(Language{"English", "en", "Welcome, commander!", "Battle deck", "Upgrades"},
                      Language{"Chinese", "zh-Hans", "欢迎你，指挥官！", "出战卡组", "永久升级"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ProjectTarn
