#include "engine/localization/localization.h"
#include "game/core/common/palette.h"
#include "game/ui/number_text.h"
#include "game/ui/screen_text.h"
#include "game/ui/ui_human_panel.h"
#include "game/ui/ui_shop_panel.h"
#include "runtime/random.h"
#include "tests/game/ui/economy_screens_fixture.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace GameTests
{
namespace
{

/// The prison on the shop's page, worked by taps.
class UIHumanPanelTest : public EconomyScreensFixture
{
protected:
    void ShowPrison(int32_t gold, int32_t humans, int32_t prisonLevel = 0)
    {
        StartWith(gold, humans,
                  [prisonLevel](Engine::SaveStore& store) { store.SetInt("prisonLevel", prisonLevel); });
        UI::UIShopPanel::Instance()->Show();
        platform->RunFrames(1);
    }

    static std::string Action(const std::string& path) { return std::string(PRISON) + "Actions/" + path; }
    static Engine::Label& Count() { return LabelAt(std::string(PRISON) + "Count/Value"); }
    static Engine::Label& EnlargePrice() { return LabelAt(Action("EnlargeBtn/Cost/Price")); }
    static bool Interactable(const std::string& button) { return ButtonAt(Action(button)).Interactable(); }
    static std::vector<std::string> Unlocked()
    {
        std::vector<std::string> names;
        for (const auto& minion : Game().unlockedCardList)
        {
            names.push_back(minion->Name());
        }
        return names;
    }
    /// Figures shown in one of the two rows.
    static int FiguresShown(const std::string& row)
    {
        const Engine::SceneObject& cell = At(std::string(PRISON) + "Cell/" + row);
        return static_cast<int>(std::count_if(cell.Children().begin(), cell.Children().end(),
                                              [](const Engine::SceneObject* figure)
                                              { return figure->ActiveSelf(); }));
    }
};

struct EnlargeCase
{
    int32_t level;
    int32_t price;
    int32_t capacityAfter;
};

class UIHumanPanelEnlargeTest : public UIHumanPanelTest, public ::testing::WithParamInterface<EnlargeCase>
{
};

TEST_P(UIHumanPanelEnlargeTest, EnlargingCostsAThousandMorePerLevelAndAddsPlaces)
{
    const EnlargeCase c = GetParam();
    ShowPrison(c.price + 500, 4, c.level);
    const Core::Palette& palette = Core::Palette::Current();
    EXPECT_EQ(EnlargePrice().Text(), std::to_string(c.price));
    EXPECT_EQ(EnlargePrice().GetColor(), palette.screenHighlight);
    EXPECT_EQ(LabelAt(Action("EnlargeBtn/Places")).Text(), "+5 places");

    Tap(At(Action("EnlargeBtn")));

    EXPECT_EQ(Game().currencyGold, 500);
    EXPECT_EQ(Game().prisonLevel, c.level + 1);
    EXPECT_EQ(Game().currencyMaxHuman, c.capacityAfter);
    EXPECT_EQ(Count().Text(), "4/" + std::to_string(c.capacityAfter));
    EXPECT_EQ(EnlargePrice().Text(), std::to_string(c.price + 1000));
    EXPECT_EQ(EnlargePrice().GetColor(), palette.screenRed) << "the next enlargement is beyond the gold left";
    EXPECT_FALSE(Interactable("EnlargeBtn"));
    EXPECT_EQ(LastToast(), "Prison enlarged!");
}

INSTANTIATE_TEST_SUITE_P(Levels, UIHumanPanelEnlargeTest,
                         ::testing::Values(EnlargeCase{0, 1000, 15}, EnlargeCase{2, 3000, 25}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(UIHumanPanelTest, AGoldChangeRedrawsTheEnlargementPriceWithItsButton)
{
    ShowPrison(1500, 0);
    ASSERT_TRUE(Interactable("EnlargeBtn"));

    Game().ChangeCurrencyGold(-600);

    EXPECT_EQ(EnlargePrice().GetColor(), Core::Palette::Current().screenRed);
    EXPECT_FALSE(Interactable("EnlargeBtn"));
    Tap(At(Action("EnlargeBtn")));
    EXPECT_EQ(Game().prisonLevel, 0) << "a button that cannot be paid does nothing";
    EXPECT_EQ(Game().currencyGold, 900);
}

TEST_F(UIHumanPanelTest, TheSummonNeedsSixHumansAndUnlocksALockedMinionOutsideTheDeck)
{
    ShowPrison(0, 5);
    const std::vector<std::string> ownedBefore = Unlocked();
    const size_t deckBefore = Game().deckList.size();
    EXPECT_EQ(LabelAt(Action("SummonBtn/Cost/Price")).Text(), "6");
    EXPECT_FALSE(Interactable("SummonBtn")) << "five humans";
    Tap(At(Action("SummonBtn")));
    EXPECT_EQ(Unlocked(), ownedBefore);

    Game().ChangeCurrencyHuman(1);
    EXPECT_TRUE(Interactable("SummonBtn")) << "six humans";
    Tap(At(Action("SummonBtn")));

    EXPECT_EQ(Game().currencyHuman, 0);
    ASSERT_EQ(Unlocked().size(), ownedBefore.size() + 1);
    const std::string joined = Unlocked().back();
    EXPECT_EQ(std::count(ownedBefore.begin(), ownedBefore.end(), joined), 0) << joined << " was locked";
    EXPECT_EQ(Game().deckList.size(), deckBefore) << "the deck stays as it was";
    EXPECT_FALSE(Interactable("SummonBtn"));
    EXPECT_EQ(LastToast(),
              UI::FormatText(UI::Translate("ToastTextSummonSucceed"), {UI::Translate("UnitName" + joined)}));
}

TEST_F(UIHumanPanelTest, AHumanSummonDrawsEachOfThreeLockedMinionsAlike)
{
    ShowPrison(0, 0);
    UI::UIHumanPanel& prison = *UI::UIHumanPanel::Instance();
    auto all = Game().allCardList;
    ASSERT_GE(all.size(), 4u);
    const std::vector<Engine::Ref<Engine::SceneObject>> owned(all.begin(), all.end() - 3);
    Runtime::GameRandom().Reseed(11);
    std::map<std::string, int> draws;
    constexpr int SUMMONS = 600;

    for (int i = 0; i < SUMMONS; ++i)
    {
        Game().unlockedCardList = owned;
        Game().currencyHuman = 6;
        prison.Gacha();
        draws[Game().unlockedCardList.back()->Name()]++;
    }

    ASSERT_EQ(draws.size(), 3u);
    for (const auto& [name, count] : draws)
    {
        EXPECT_NEAR(count, SUMMONS / 3, 55) << name << ", about 4.5 standard deviations either way";
    }
}

TEST_F(UIHumanPanelTest, WithEveryMinionOwnedTheSummonSaysSoAndSpendsNothing)
{
    ShowPrison(0, 8);
    Game().unlockedCardList = Game().allCardList;

    Tap(At(Action("SummonBtn")));

    EXPECT_EQ(Game().currencyHuman, 8);
    EXPECT_EQ(Game().unlockedCardList.size(), Game().allCardList.size());
    EXPECT_EQ(LastToast(), "Every minion is already unlocked");
}

TEST_F(UIHumanPanelTest, ASacrificeTradesOneHumanForGold)
{
    ShowPrison(40, 1);
    EXPECT_EQ(LabelAt(Action("SacrificeBtn/Cost/Reward")).Text(), "+100");

    Tap(At(Action("SacrificeBtn")));

    EXPECT_EQ(Game().currencyHuman, 0);
    EXPECT_EQ(Game().currencyGold, 140);
    EXPECT_EQ(LastToast(), "Sacrifice accepted");
    EXPECT_FALSE(Interactable("SacrificeBtn")) << "nobody left to sacrifice";
    Tap(At(Action("SacrificeBtn")));
    EXPECT_EQ(Game().currencyHuman, 0);
}

TEST_F(UIHumanPanelTest, TheCountIsMagentaWhileThereIsRoomAndRedFromFullOn)
{
    ShowPrison(0, 9);
    const Core::Palette& palette = Core::Palette::Current();
    const Engine::SceneObject& full = At(std::string(PRISON) + "Cell/Full");
    EXPECT_EQ(Count().Text(), "9/10");
    EXPECT_EQ(Count().GetColor(), palette.screenMagenta);
    EXPECT_FALSE(full.ActiveSelf());

    for (const char* expected : {"10/10", "11/10"})
    {
        Tap(At(std::string(SHOP) + "HumanGift/ClaimBtn"));
        EXPECT_EQ(Count().Text(), expected) << "the gift ignores the capacity";
        EXPECT_EQ(Count().GetColor(), palette.screenRed) << expected;
        EXPECT_TRUE(full.ActiveSelf()) << expected;
    }
}

TEST_F(UIHumanPanelTest, EachRowShowsAFigurePerHumanUpToItsLength)
{
    ShowPrison(0, 0);
    for (const auto& [humans, shown] : std::vector<std::pair<int32_t, int>>{{0, 0}, {2, 2}, {5, 5}, {7, 5}})
    {
        Game().ChangeCurrencyHuman(humans - Game().currencyHuman);
        EXPECT_EQ(FiguresShown("MineRow"), shown) << humans << " humans";
        EXPECT_EQ(FiguresShown("StarRow"), shown) << humans << " humans";
    }
}

TEST_F(UIHumanPanelTest, TheIdleIncomeShowsAHundredGoldPerHumanAndHowItIsPaid)
{
    ShowPrison(0, 3);
    platform->RunFor(1.0);

    const std::string income = std::string(PRISON) + "Income/Value";
    EXPECT_EQ(LabelAt(income).Text(), "+300");
    EXPECT_EQ(LabelAt(std::string(PRISON) + "IncomeHint").Text(),
              "Each prisoner earns 100 gold a minute, even while you are away (up to 120 minutes).");

    Game().ChangeCurrencyHuman(2);
    EXPECT_EQ(At(income).GetComponent<UI::NumberText>()->Value(), 500);
    platform->RunFor(1.0);
    EXPECT_EQ(LabelAt(income).Text(), "+500") << "counted up to the new income";
}

TEST_F(UIHumanPanelTest, TheTextsItWritesFollowTheLanguage)
{
    ShowPrison(0, 3);

    ASSERT_TRUE(Engine::Localization::SetCurrentLanguage("zh-Hans"));

    EXPECT_EQ(LabelAt(Action("EnlargeBtn/Places")).Text(), "+5个牢位");
    EXPECT_EQ(LabelAt(std::string(PRISON) + "IncomeHint").Text(),
              "每名囚犯每分钟产出100金币，离线时也会继续产出（最多120分钟）。");
    Engine::Localization::SetCurrentLanguage("en");
}

TEST_F(UIHumanPanelTest, ItsChangesReachTheSaveFileWithTheNextSave)
{
    ShowPrison(5000, 7);

    Tap(At(Action("EnlargeBtn")));
    Tap(At(Action("SacrificeBtn")));
    Tap(At(Action("SummonBtn")));

    {
        Engine::SaveStore save(SavePath());
        EXPECT_EQ(save.GetInt("prisonLevel"), 0);
        EXPECT_EQ(save.GetInt("currencyHuman"), 7);
        EXPECT_EQ(save.GetInt("currencyGold"), 5000);
    }
    QuitGame();
    Engine::SaveStore save(SavePath());
    EXPECT_EQ(save.GetInt("prisonLevel"), 1);
    EXPECT_EQ(save.GetInt("currencyHuman"), 0);
    EXPECT_EQ(save.GetInt("currencyGold"), 4100);
    EXPECT_EQ(save.GetStringList("unlockedCardListStr").size(), 4u);
}

} // namespace
} // namespace GameTests
