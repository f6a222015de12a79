#include "engine/core/resources.h"
#include "engine/localization/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/common/message_center.h"
#include "game/ui/screen_text.h"
#include "game/ui/tech_config.h"
#include "tests/game/ui/stage_screens_fixture.h"

#include <algorithm>

namespace GameTests
{
namespace
{

using Strings = std::vector<std::string>;

class UIWinPanelTest : public StageScreensFixture
{
protected:
    static constexpr const char* WIN = "UI/SafeArea/Results/WinPanel/Root";
    static constexpr const char* CLEAR = "UI/SafeArea/Results/WinPanel/Root/Content/ClearPanel";

    /// A run at `level` of the world starting at `savePoint` with one technology, 100 gold, and `deck`
    /// and `owned` minions.
    void SeedWinRun(int32_t level, int32_t savePoint, const Strings& deck = {"Bone", "BoneArcher"},
                    const Strings& owned = {"Bone", "BoneArcher", "Zombie"})
    {
        SeedRun(level, savePoint, {"SharpClaws"},
                [&](Engine::SaveStore& store)
                {
                    store.SetStringList("deckListStr", deck);
                    store.SetStringList("unlockedCardListStr", owned);
                    store.SetInt("currencyGold", 100);
                });
    }

    /// Continues the run from the stage screen and wins its battle (the decisive tower falls).
    void WinBattle()
    {
        TapPath(CONTINUE_BUTTON);
        ASSERT_TRUE(Battle().IsRoundRunning());
        Battle().CheckWin();
        platform->RunFrames(1);
    }

    /// Lets the reward count up to its end.
    void LetTheCountEnd() { platform->RunFrames(90); }

    static std::string GoldShown()
    {
        return At(std::string(CLEAR) + "/Reward/Gold").GetComponent<Engine::Label>()->Text();
    }
    static bool Offered(const std::string& tech)
    {
        const Strings names = CardNames();
        return std::find(names.begin(), names.end(), tech) != names.end();
    }

    static void CountTechSelected() { ++s_techSelected; }
    inline static int s_techSelected = 0;
};

TEST_F(UIWinPanelTest, InsideAWorldThePanelOffersThreeTechnologyCardsAndKeepsOneAsOwed)
{
    SeedWinRun(3, 0);
    StartScreens();
    WinBattle();

    ASSERT_TRUE(Shown(WIN));
    EXPECT_FALSE(Win().lastLevel);
    EXPECT_TRUE(Shown(TECH_CARDS));
    EXPECT_FALSE(Shown(CLEAR));
    EXPECT_EQ(Levels().currentLevel, 4);
    const Strings names = CardNames();
    ASSERT_EQ(names.size(), 3u);
    for (size_t i = 0; i < names.size(); ++i)
    {
        const Engine::SceneObject& card = *At(TECH_CARDS).Children()[i];
        const auto* tech = Engine::Resources::Load<Engine::SceneObject>(
            std::string(Core::RogueManager::TECH_FOLDER) + "/" + names[i]);
        ASSERT_NE(tech, nullptr) << names[i] << " is a technology";
        EXPECT_EQ(Win().pickedTechs[i].Get(), tech);
        EXPECT_EQ(card.FindChild("Name")->GetComponent<Engine::Label>()->Text(),
                  UI::Translate("TechName" + names[i]));
        EXPECT_EQ(card.FindChild("Desc")->GetComponent<Engine::Label>()->Text(),
                  UI::Translate("TechDesc" + names[i]));
        EXPECT_EQ(card.FindChild("Legend")->ActiveSelf(), tech->GetComponent<UI::TechConfig>()->isLegend);
    }
    EXPECT_TRUE(Offered(Game().missedTechStr));
    EXPECT_EQ(Saved().GetString("missedTechStr"), Game().missedTechStr)
        << "the win saved the owed technology";
}

TEST_F(UIWinPanelTest, PickingACardTakesItSavesAndTheNextLevelsBattleBeginsAtOnce)
{
    SeedWinRun(3, 0);
    StartScreens();
    WinBattle();
    Core::MessageCenter::AddListener(Core::MessageCenter::MESSAGE_TECH_SELECTED, &CountTechSelected);
    s_techSelected = 0;
    const std::string picked = CardNames()[1];

    TapPath(std::string(TECH_CARDS) + "/*#2");

    EXPECT_EQ(Rogue().techListStr, (Strings{"SharpClaws", picked}));
    EXPECT_EQ(Game().missedTechStr, "");
    EXPECT_EQ(s_techSelected, 1);
    EXPECT_FALSE(Shown(WIN));
    EXPECT_FALSE(Shown(STAGE)) << "the next battle follows without the stage screen";
    EXPECT_TRUE(Battle().IsRoundRunning());
    EXPECT_EQ(Battle().currentRoundIdx, 0);
    EXPECT_EQ(Levels().currentLevel, 4);
    EXPECT_TRUE(Battle().hasBattleData);
    EXPECT_EQ(Saved().GetStringList("techListStr"), (Strings{"SharpClaws", picked}));
    EXPECT_EQ(Saved().GetString("missedTechStr", "x"), "");
}

TEST_F(UIWinPanelTest, ANewOfferComesOnlyWithItsVideoAndReplacesTheCards)
{
    SeedWinRun(3, 0);
    StartScreens();
    WinBattle();
    const Strings first = CardNames();

    TapPath(std::string(WIN) + "/Content/TechPanel/RefreshBtn");
    EXPECT_EQ(CardNames(), first) << "asking for the video changes nothing";
    FinishVideo(Core::AdScene::Gacha);
    EXPECT_EQ(CardNames(), first) << "another screen's video";

    FinishVideo(Core::AdScene::RefreshTechs);
    platform->RunFrames(1);

    const Strings offer = CardNames();
    ASSERT_EQ(offer.size(), 3u) << "the old cards are gone at once";
    for (size_t i = 0; i < offer.size(); ++i)
    {
        EXPECT_EQ(offer[i], Win().pickedTechs[i]->Name());
    }
    EXPECT_TRUE(Offered(Game().missedTechStr));
    TapPath(std::string(TECH_CARDS) + "/*#3");
    EXPECT_EQ(Rogue().techListStr, (Strings{"SharpClaws", offer[2]}));
}

struct WorldEnd
{
    const char* name;
    int32_t level;
    int32_t savePoint;
    int32_t levelAfter;
    int32_t savePointAfter;
    /// The world whose gold per technology pays, and the length of the world paid for.
    int32_t goldWorld;
    int32_t levels;
};

class UIWinPanelWorldEndTest : public UIWinPanelTest, public ::testing::WithParamInterface<WorldEnd>
{
};

TEST_P(UIWinPanelWorldEndTest, AClearedWorldPaysItsGoldEndsTheRunAndReturnsToTheStageScreen)
{
    const WorldEnd& end = GetParam();
    SeedWinRun(end.level, end.savePoint);
    StartScreens();
    WinBattle();
    const int32_t reward = Rogue().goldPerTech[static_cast<size_t>(end.goldWorld - 1)] * end.levels;

    ASSERT_TRUE(Win().lastLevel);
    EXPECT_TRUE(Shown(CLEAR));
    EXPECT_FALSE(Shown(TECH_CARDS));
    EXPECT_EQ(Levels().currentLevel, end.levelAfter);
    EXPECT_EQ(Levels().savePoint, end.savePointAfter);
    EXPECT_EQ(Win().rewardGoldCount, reward);
    EXPECT_EQ(Game().missedGoldCount, reward);
    EXPECT_EQ(Saved().GetInt("missedGoldCount"), reward);
    LetTheCountEnd();
    EXPECT_EQ(GoldShown(), std::to_string(reward));

    TapPath(std::string(CLEAR) + "/CollectBtn");

    EXPECT_EQ(Game().currencyGold, 100 + reward);
    EXPECT_EQ(Game().missedGoldCount, 0);
    EXPECT_FALSE(Shown(WIN));
    EXPECT_TRUE(Shown(STAGE));
    EXPECT_FALSE(Shown(CONTINUE_BUTTON)) << "the run is over";
    EXPECT_FALSE(Battle().IsRoundRunning());
    EXPECT_FALSE(Saved().GetBool("hasBattleData", true));
    EXPECT_EQ(Saved().GetInt("currencyGold"), 100 + reward);
    EXPECT_EQ(Saved().GetInt("missedGoldCount", -1), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, UIWinPanelWorldEndTest,
    ::testing::Values(WorldEnd{"LastLevelOfTheFirstWorld", 9, 0, 10, 10, 1, 10},
                      // The last world is played again from its start, paid as the world before it.
                      WorldEnd{"LastLevelOfTheGame", 29, 20, 20, 20, 2, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIWinPanelTest, TheWorldRewardGrowsWithTheGoldUpgradeAndItsVideoPaysThreeTimes)
{
    SeedWinRun(9, 0);
    StartScreens();
    // Clearing world 1 when world 2 has 10 levels, with the gold upgrade worth +10 % per level at 5.
    Rogue().goldPerTech = {100, 200, 300};
    Upgrades().upgradePropGold = 0.1f;
    Upgrades().upgradeLevelGold = 5;
    WinBattle();
    EXPECT_EQ(Win().rewardGoldCount, 1500) << "(0.1 × 5 + 1) × (100 × 10)";

    TapPath(std::string(CLEAR) + "/TripleBtn");
    EXPECT_EQ(Game().currencyGold, 100) << "asking for the video pays nothing";
    FinishVideo(Core::AdScene::MoreRewardByWin);

    EXPECT_EQ(Game().currencyGold, 100 + 3 * 1500);
    EXPECT_TRUE(Shown(STAGE));
    EXPECT_EQ(Saved().GetInt("currencyGold"), 4600);
}

struct Unlock
{
    const char* name;
    Strings deck;
    Strings owned;
    bool announced;
    Strings deckAfter;
};

class UIWinPanelUnlockTest : public UIWinPanelTest, public ::testing::WithParamInterface<Unlock>
{
};

TEST_P(UIWinPanelUnlockTest, ALevelThatUnlocksAMinionAnnouncesItOnceAndDecksItWhileTheDeckHasRoom)
{
    const Unlock& unlock = GetParam();
    SeedWinRun(1, 0, unlock.deck, unlock.owned);
    StartScreens();
    ASSERT_NE(Levels().MinionUnlockedBy(1), nullptr);
    ASSERT_EQ(Levels().MinionUnlockedBy(1)->Name(), "Imp");

    WinBattle();

    const std::string block = std::string(WIN) + "/Content/NewContent";
    EXPECT_EQ(Shown(block), unlock.announced);
    if (unlock.announced)
    {
        EXPECT_EQ(At(block + "/Name").GetComponent<Engine::Label>()->Text(), UI::Translate("UnitNameImp"));
        EXPECT_NE(At(block + "/IconBack/Icon").GetComponent<Engine::Image>()->GetSprite(), nullptr);
    }
    Strings deck;
    for (const auto& minion : Game().deckList)
    {
        deck.push_back(minion->Name());
    }
    EXPECT_EQ(deck, unlock.deckAfter);
    EXPECT_EQ(Game().unlockedCardList.back()->Name(), "Imp");
}

INSTANTIATE_TEST_SUITE_P(Decks, UIWinPanelUnlockTest,
                         ::testing::Values(Unlock{"ThreeInTheDeck",
                                                  {"Bone", "BoneArcher", "Zombie"},
                                                  {"Bone", "BoneArcher", "Zombie"},
                                                  true,
                                                  {"Bone", "BoneArcher", "Zombie", "Imp"}},
                                           Unlock{"FullDeck",
                                                  {"Bone", "BoneArcher", "Zombie", "Lich"},
                                                  {"Bone", "BoneArcher", "Zombie", "Lich"},
                                                  true,
                                                  {"Bone", "BoneArcher", "Zombie", "Lich"}},
                                           Unlock{
                                               "AlreadyOwned", {"Bone"}, {"Bone", "Imp"}, false, {"Bone"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIWinPanelTest, QuittingOnTheTechnologyOfferGrantsTheOwedTechnologyOnceAtTheNextStart)
{
    SeedWinRun(3, 0);
    StartScreens();
    WinBattle();
    const std::string owed = Game().missedTechStr;
    ASSERT_FALSE(owed.empty());

    RestartScreens();

    EXPECT_EQ(Rogue().techListStr, (Strings{"SharpClaws", owed}));
    EXPECT_EQ(Game().missedTechStr, "");
    EXPECT_FALSE(Shown(WIN));
    EXPECT_TRUE(Shown(CONTINUE_BUTTON)) << "the run goes on at the next level";
    EXPECT_EQ(Levels().currentLevel, 4);

    RestartScreens();
    EXPECT_EQ(Rogue().techListStr, (Strings{"SharpClaws", owed})) << "granted once";
}

TEST_F(UIWinPanelTest, QuittingOnTheWorldRewardPaysItOnceAtTheNextStart)
{
    SeedWinRun(9, 0);
    StartScreens();
    WinBattle();
    const int32_t reward = Win().rewardGoldCount;
    ASSERT_GT(reward, 0);

    RestartScreens();
    EXPECT_EQ(Game().currencyGold, 100 + reward);
    EXPECT_EQ(Game().missedGoldCount, 0);

    RestartScreens();
    EXPECT_EQ(Game().currencyGold, 100 + reward) << "paid once";
}

} // namespace
} // namespace GameTests
