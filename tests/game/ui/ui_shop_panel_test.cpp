#include "game/ui/ui_human_panel.h"
#include "game/ui/ui_shop_panel.h"
#include "tests/game/ui/economy_screens_fixture.h"

namespace GameTests
{
namespace
{

class UIShopPanelTest : public EconomyScreensFixture
{
};

TEST_F(UIShopPanelTest, TheShopPageShowsAndHidesThePrisonWithTheGifts)
{
    StartWith(0, 0);
    const Engine::SceneObject& shop = At("UI/SafeArea/Main/Shop/Root");
    const Engine::SceneObject& prison = At("UI/SafeArea/Main/Prison/Root");
    EXPECT_FALSE(shop.ActiveInHierarchy());
    EXPECT_FALSE(prison.ActiveInHierarchy());

    UI::UIShopPanel::Instance()->Show();
    EXPECT_TRUE(shop.ActiveInHierarchy());
    EXPECT_TRUE(prison.ActiveInHierarchy());

    UI::UIShopPanel::Instance()->Hide();
    EXPECT_FALSE(shop.ActiveInHierarchy());
    EXPECT_FALSE(prison.ActiveInHierarchy());
    EXPECT_NE(UI::UIHumanPanel::Instance(), nullptr) << "the prison listens while it is hidden";
}

TEST_F(UIShopPanelTest, TheGiftsGiveGoldAndAHumanForFreeWhateverThePrisonHolds)
{
    StartWith(30, 10);
    UI::UIShopPanel::Instance()->Show();
    platform->RunFrames(1);
    ASSERT_EQ(Game().currencyMaxHuman, 10);
    EXPECT_EQ(LabelAt(std::string(SHOP) + "GoldGift/Amount").Text(), "+10000");
    EXPECT_EQ(LabelAt(std::string(SHOP) + "HumanGift/Amount").Text(), "+1");

    Tap(At(std::string(SHOP) + "GoldGift/ClaimBtn"));
    Tap(At(std::string(SHOP) + "HumanGift/ClaimBtn"));

    EXPECT_EQ(Game().currencyGold, 10030);
    EXPECT_EQ(Game().currencyHuman, 11) << "a full prison still takes the gift";
}

} // namespace
} // namespace GameTests
