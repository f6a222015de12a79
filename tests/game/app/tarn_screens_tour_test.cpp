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
constexpr const char* TOUR_CARD = "UI/SafeArea/Battle/BattlePanel/Root/Cards/MinionCard(Clone)#1";
constexpr const char* TOUR_LOSE = "UI/SafeArea/Results/LosePanel/Root";

/// Whole sessions of `tarn --headless --script` from a fresh data folder, checked through the dumps
/// and the save; each step's screenshot stays in the test's folder while it runs.
using TarnScreensTourTest = TarnProgramFixture;

TEST_F(TarnScreensTourTest, ARunStartedFromTheStageScreenSummonsByHoldingACardAndEndsBackThere)
{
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
    /// The collection's deck title and the upgrade screen's title.
    const char* deckTitle;
    const char* upgradesTitle;

    friend void PrintTo(const Language& language, std::ostream* out) { *out << language.name; }
};

class TarnScreensTourLanguageTest : public TarnScreensTourTest, public ::testing::WithParamInterface<Language>
{
};

TEST_P(TarnScreensTourLanguageTest, EveryScreenIsVisitedAndUsedFromAFreshDataFolder)
{
    const std::string tabs = std::string(TOUR_TABS) + "/";
    const std::string script =
        "frames 2\ntap " + tabs + "MinionTab\nframes 5\nscreenshot collection.png\ndump collection.json\n" +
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

    ASSERT_EQ(Run(std::string("--headless --backend off --seed 3 --language ") + GetParam().code +
                  " --script " + Script(script)),
              0)
        << Read("err.txt");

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
    EXPECT_EQ(save.GetInt("currencyGold"), 1000 - 100 - 500) << "an upgrade and a summon paid";
    EXPECT_FALSE(save.GetBool("damageShow", true)) << "the menu's switch was kept";
}

INSTANTIATE_TEST_SUITE_P(Languages, TarnScreensTourLanguageTest,
                         ::testing::Values(Language{"English", "en", "Battle deck", "Upgrades"},
                                           Language{"Chinese", "zh-Hans", "出战卡组", "永久升级"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ProjectTarn
