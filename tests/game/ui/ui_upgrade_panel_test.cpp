#include "engine/localization/localization.h"
#include "engine/ui/image.h"
#include "game/core/common/palette.h"
#include "game/core/upgrade_manager.h"
#include "game/online/ads_manager.h"
#include "game/ui/ui_upgrade_panel.h"
#include "runtime/date_time_offset.h"
#include "tests/game/ui/economy_screens_fixture.h"

#include <string>

namespace GameTests
{
namespace
{

using Core::UpgradeManager;

/// The save keys of the nine kinds' levels, in kind order.
constexpr const char* LEVEL_KEYS[UpgradeManager::KIND_COUNT] = {
    "upgradeLevelMinionMaxHp",      "upgradeLevelMinionAtk",   "upgradeLevelMinionDef",
    "upgradeLevelMinionCritSummon", "upgradeLevelGold",        "upgradeLevelLegendTech",
    "upgradeLevelPlayerMaxCost",    "upgradeLevelDeBuffMaxHp", "upgradeLevelDeBuffAtk"};

/// The upgrade screen, shown as its tab shows it, on day 100 of the year.
class UIUpgradePanelTest : public EconomyScreensFixture
{
protected:
    void SetUp() override { SetDay(100); }
    void TearDown() override { Runtime::DateTimeOffset::SetClock({}); }

    static void SetDay(int day)
    {
        Runtime::DateTimeOffset::SetClock(
            [day] {
                return Runtime::DateTimeOffset::FromCivil(2025, 1, 1, 12) +
                       Runtime::TimeSpan::FromDays(day - 1);
            });
    }

    void ShowUpgrades(int32_t gold, const std::function<void(Engine::SaveStore&)>& write = {})
    {
        StartWith(gold, 0, write);
        Panel().Show();
        platform->RunFrames(1);
    }

    static UI::UIUpgradePanel& Panel() { return *UI::UIUpgradePanel::Instance(); }
    static UpgradeManager& Upgrades() { return *UpgradeManager::Instance(); }
    static std::string Purchase(const std::string& path)
    {
        return std::string(UPGRADES) + "Purchase/" + path;
    }
    static std::string Entry(int32_t kind, const std::string& path)
    {
        return std::string(UPGRADES) + "Grid/Entry" + std::to_string(kind) + "/" + path;
    }
    static bool Shown(const std::string& path) { return At(path).ActiveInHierarchy(); }
    /// Every kind at the cap but `open`, which is one below it.
    static void CapAllBut(int32_t open)
    {
        for (int32_t kind = 1; kind <= UpgradeManager::KIND_COUNT; ++kind)
        {
            Upgrades().SetLevel(kind, Upgrades().MaxLevel() - (kind == open ? 1 : 0));
        }
    }
};

TEST_F(UIUpgradePanelTest, ThePriceIsYellowWhenTheGoldCoversItAndRedOtherwise)
{
    ShowUpgrades(100);
    const Core::Palette& palette = Core::Palette::Current();
    Engine::Label& price = LabelAt(Purchase("BuyBtn/Cost/Price"));
    ASSERT_EQ(Upgrades().upgradeCost, 100);

    for (const auto& [gold, affordable] :
         std::vector<std::pair<int32_t, bool>>{{100, true}, {99, false}, {250, true}})
    {
        Game().ChangeCurrencyGold(gold - Game().currencyGold);
        EXPECT_EQ(price.Text(), "100");
        EXPECT_EQ(price.GetColor(), affordable ? palette.screenHighlight : palette.screenRed) << gold;
        EXPECT_EQ(ButtonAt(Purchase("BuyBtn")).Interactable(), affordable) << gold;
    }
}

TEST_F(UIUpgradePanelTest, APurchasePaysRaisesOneKindShowsItsLevelAndSaves)
{
    ShowUpgrades(250);
    EXPECT_EQ(LabelAt(std::string(UPGRADES) + "LevelCap").Text(),
              "Each purchase raises a random upgrade. In this world, upgrades go up to Lv.10.");

    Tap(At(Purchase("BuyBtn")));

    EXPECT_EQ(Game().currencyGold, 150);
    ASSERT_EQ(Upgrades().GetTotalUpgradeLevel(), 1);
    int32_t raised = 0;
    for (int32_t kind = 1; kind <= UpgradeManager::KIND_COUNT; ++kind)
    {
        EXPECT_EQ(LabelAt(Entry(kind, "Level/Text")).Text(), "Lv." + std::to_string(Upgrades().Level(kind)));
        raised = Upgrades().Level(kind) == 1 ? kind : raised;
    }
    ASSERT_GT(raised, 0);
    EXPECT_EQ(Engine::SaveStore(SavePath()).GetInt(LEVEL_KEYS[raised - 1]), 1);
    EXPECT_EQ(Engine::SaveStore(SavePath()).GetInt("currencyGold"), 150) << "saved with the upgrade";
}

TEST_F(UIUpgradePanelTest, OnlyKindsBelowTheirCapAreRaised)
{
    ShowUpgrades(1000);
    CapAllBut(3);
    Upgrades().upgradeLevelMinionDef = 0;
    Panel().RefreshBtn();

    for (int purchase = 0; purchase < 4; ++purchase)
    {
        Tap(At(Purchase("BuyBtn")));
    }

    EXPECT_EQ(Upgrades().upgradeLevelMinionDef, 4);
    for (const int32_t kind : {1, 2, 4, 5, 6, 7, 8, 9})
    {
        EXPECT_EQ(Upgrades().Level(kind), Upgrades().MaxLevel()) << "kind " << kind;
    }
}

TEST_F(UIUpgradePanelTest, ThePurchaseThatCapsTheLastKindLeavesTheNoticeInPlaceOfBothButtons)
{
    ShowUpgrades(1000);
    CapAllBut(6);
    Panel().RefreshBtn();
    ASSERT_TRUE(Shown(Purchase("BuyBtn")));
    ASSERT_TRUE(Shown(Purchase("VideoBtn")));
    EXPECT_FALSE(Shown(Purchase("MaxedNotice")));

    Tap(At(Purchase("BuyBtn")));

    EXPECT_TRUE(Upgrades().AllUpgradeIsMaxLevel());
    EXPECT_TRUE(Shown(Purchase("MaxedNotice")));
    EXPECT_FALSE(Shown(Purchase("BuyBtn")));
    EXPECT_FALSE(Shown(Purchase("VideoBtn")));
    EXPECT_EQ(Game().currencyGold, 900);
}

TEST_F(UIUpgradePanelTest, VideoUpgradesCountAgainstTheDailyAllowance)
{
    ShowUpgrades(0,
                 [](Engine::SaveStore& store)
                 {
                     store.SetInt("adUpgradeUsedCount", 1);
                     store.SetInt("lastAdUpgradeDate", 100);
                 });
    Engine::Label& count = LabelAt(Purchase("VideoBtn/Count/Text"));
    ASSERT_EQ(Panel().adUpgradeMaxCount, 3);
    EXPECT_EQ(count.Text(), "2/3");

    Panel().AdsFinish(Core::AdScene::Gacha);
    EXPECT_EQ(Upgrades().GetTotalUpgradeLevel(), 0) << "another screen's video";

    Panel().AdsFinish(Core::AdScene::Upgrade);
    EXPECT_EQ(Upgrades().GetTotalUpgradeLevel(), 1) << "free of gold";
    EXPECT_EQ(count.Text(), "1/3");
    Panel().AdsFinish(Core::AdScene::Upgrade);
    EXPECT_FALSE(Shown(Purchase("VideoBtn"))) << "three videos on day 100";
    EXPECT_EQ(Panel().adUpgradeUsedCount, 3);

    SetDay(101);
    Panel().Hide();
    Panel().Show();
    EXPECT_TRUE(Shown(Purchase("VideoBtn")));
    EXPECT_EQ(count.Text(), "3/3");
    Panel().AdsFinish(Core::AdScene::Upgrade);
    EXPECT_EQ(Panel().adUpgradeUsedCount, 1);
    EXPECT_EQ(Panel().lastAdUpgradeDate, 101);
}

TEST_F(UIUpgradePanelTest, TappingAnEntryOpensItsInfoOnThePopupLayer)
{
    ShowUpgrades(0, [](Engine::SaveStore& store) { store.SetInt("upgradeLevelMinionMaxHp", 3); });
    Upgrades().upgradePropMinionMaxHp = 0.05f;

    Tap(At(Entry(1, "")));

    const Engine::SceneObject& info = At("UI/Popups/Stack/UpgradeInfo");
    EXPECT_TRUE(info.ActiveInHierarchy());
    EXPECT_EQ(LabelAt("UI/Popups/Stack/UpgradeInfo/Name").Text(), "Minion Health");
    EXPECT_EQ(LabelAt("UI/Popups/Stack/UpgradeInfo/Level/Text").Text(), "Lv.3");
    EXPECT_EQ(LabelAt("UI/Popups/Stack/UpgradeInfo/Desc").Text(), "Your minions have 15% more health.");
    EXPECT_EQ(At("UI/Popups/Stack/UpgradeInfo/Icon").GetComponent<Engine::Image>()->GetSprite(),
              At(Entry(1, "Icon")).GetComponent<Engine::Image>()->GetSprite());

    ASSERT_TRUE(Engine::Localization::SetCurrentLanguage("zh-Hans"));
    EXPECT_EQ(LabelAt("UI/Popups/Stack/UpgradeInfo/Desc").Text(), "随从生命值提高15%。");
    EXPECT_EQ(LabelAt(Entry(1, "Name")).Text(), "随从生命");
    Engine::Localization::SetCurrentLanguage("en");

    Tap(At("UI/Popups/Stack/UpgradeInfo/CloseBtn"));
    EXPECT_FALSE(info.ActiveSelf());
    EXPECT_FALSE(At("UI/Popups/Stack/Cover").ActiveSelf());
}

TEST_F(UIUpgradePanelTest, TheInfoOfAnUnknownKindShowsLevelZeroAndKeepsTheLastEffect)
{
    ShowUpgrades(0);
    Panel().ShowUpgradeInfo(7);
    const std::string before = LabelAt("UI/Popups/Stack/UpgradeInfo/Desc").Text();

    Panel().ShowUpgradeInfo(12);

    EXPECT_EQ(LabelAt("UI/Popups/Stack/UpgradeInfo/Level/Text").Text(), "Lv.0");
    EXPECT_EQ(LabelAt("UI/Popups/Stack/UpgradeInfo/Desc").Text(), before);
}

} // namespace
} // namespace GameTests
