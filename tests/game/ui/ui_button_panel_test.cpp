#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/label.h"
#include "game/core/battle_manager.h"
#include "game/core/common/palette.h"
#include "game/ui/ui_button_panel.h"
#include "tests/game/ui/screens_fixture.h"

#include <array>
#include <string>

namespace GameTests
{
namespace NavigationTests
{

/// The tabs in order (tab i is entry i − 1) with the screen each shows.
struct Tab
{
    const char* button;
    const char* screen;
};
constexpr std::array<Tab, 5> TABS{{
    {"ShopTab", "UI/SafeArea/Main/Shop/Root"},
    {"MinionTab", "UI/SafeArea/Main/Collection/Root"},
    {"StageTab", "UI/SafeArea/Main/Stage/Root"},
    {"UpgradeTab", "UI/SafeArea/Main/Upgrades/Root"},
    {"SummonTab", "UI/SafeArea/Main/Summoning/Root"},
}};

class UIButtonPanelTest : public ScreensFixture
{
protected:
    void SetUp() override { StartScreens(); }
    void TearDown() override { Engine::Time::SetTimeScale(1.0f); }

    static Engine::SceneObject& TabButton(size_t i)
    {
        return At(std::string("UI/SafeArea/BottomBar/ButtonPanel/Root/Tabs/") + TABS[i].button);
    }
    static Engine::Label& Title(size_t i)
    {
        return *TabButton(i).FindChild("Title")->GetComponent<Engine::Label>();
    }

    /// Tab `selected` (from 0) is the one highlighted and its screen the only main screen shown.
    static void ExpectSelected(size_t selected)
    {
        const Core::Palette& palette = Core::Palette::Current();
        for (size_t i = 0; i < TABS.size(); ++i)
        {
            const bool on = i == selected;
            const Engine::Label& title = Title(i);
            EXPECT_EQ(title.GetColor(), on ? palette.screenHighlight : palette.screenWhite) << TABS[i].button;
            EXPECT_FLOAT_EQ(title.GetSceneObject().GetTransform().LocalScale(), on ? 1.1f : 1.0f)
                << TABS[i].button;
            EXPECT_EQ(At(TABS[i].screen).ActiveSelf(), on) << TABS[i].screen;
        }
    }
};

TEST_F(UIButtonPanelTest, TheGameStartsOnTheStageTabHighlightedYellowAndLargerTheOthersWhite)
{
    ASSERT_NE(Core::Palette::Current().screenHighlight, Core::Palette::Current().screenWhite);
    EXPECT_EQ(UI::UIButtonPanel::Instance()->CurrentTab(), UI::UIButtonPanel::STAGE_TAB);
    ExpectSelected(2);
}

TEST_F(UIButtonPanelTest, TappingATabShowsItsScreenAloneAndMovesTheHighlight)
{
    for (size_t i : {0u, 1u, 3u, 4u, 4u, 2u})
    {
        SCOPED_TRACE(TABS[i].button);
        Tap(TabButton(i));
        EXPECT_EQ(UI::UIButtonPanel::Instance()->CurrentTab(), static_cast<int32_t>(i) + 1);
        ExpectSelected(i);
    }
}

TEST_F(UIButtonPanelTest, ATabNumberOutsideOneToFiveChangesNothing)
{
    Tap(TabButton(0));
    UI::UIButtonPanel::Instance()->SwitchPanel(0);
    UI::UIButtonPanel::Instance()->SwitchPanel(6);
    ExpectSelected(0);
}

TEST_F(UIButtonPanelTest, TheMaskCoversTheBarExactlyDuringABattleAndTabsCannotBeTappedThrough)
{
    Engine::SceneObject& mask = At("UI/SafeArea/BottomBar/ButtonPanel/Root/Mask");
    EXPECT_FALSE(mask.ActiveSelf());

    Core::BattleManager::Instance()->StartBattle(0);
    platform->RunFrames(1);
    EXPECT_TRUE(mask.ActiveInHierarchy());
    Tap(TabButton(3));
    EXPECT_EQ(UI::UIButtonPanel::Instance()->CurrentTab(), UI::UIButtonPanel::STAGE_TAB)
        << "the mask takes the tap";
    EXPECT_FALSE(At(TABS[3].screen).ActiveSelf());

    Core::BattleManager::Instance()->EndBattle();
    EXPECT_FALSE(mask.ActiveSelf());
    ExpectSelected(2);
    Tap(TabButton(3));
    ExpectSelected(3);
}

} // namespace NavigationTests
} // namespace GameTests
