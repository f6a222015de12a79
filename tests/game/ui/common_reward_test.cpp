#include "engine/ui/label.h"
#include "game/ui/common_reward.h"
#include "game/ui/common_reward_ui_controller.h"
#include "game/ui/popup_ui_controller.h"
#include "game/ui/reward_info_ui.h"
#include "tests/game/ui/screens_fixture.h"

#include <vector>

namespace GameTests
{
namespace
{

using ProjectTarn::RewardInfo;

class CommonRewardTest : public ScreensFixture
{
protected:
    void SetUp() override { StartScreens(); }

    /// The open reward popup (the last child of the popup layer).
    static Engine::SceneObject& OpenPopup()
    {
        return *UI::PopupUIController::Instance()->PopupRoot()->Children().back();
    }

    /// The amounts of the reward lines, top to bottom.
    static std::vector<std::string> Lines(const Engine::SceneObject& popup)
    {
        std::vector<std::string> amounts;
        const auto* controller = popup.GetComponent<UI::CommonRewardUIController>();
        for (const Engine::SceneObject* line : controller->RewardManagerTran->Children())
        {
            amounts.push_back(line->GetComponent<UI::RewardInfoUI>()->AmountText->Text());
        }
        return amounts;
    }
};

struct RewardCase
{
    const char* name;
    RewardInfo reward;
    std::vector<std::string> lines;
};

class CommonRewardLinesTest : public CommonRewardTest, public ::testing::WithParamInterface<RewardCase>
{
};

TEST_P(CommonRewardLinesTest, ShowsTheGoldLineFirstThenTheStoneLineEachOnlyWhenNotZero)
{
    UI::CommonReward::Instance().CallCommonReward(GetParam().reward);
    platform->RunFrames(1);

    Engine::SceneObject& popup = OpenPopup();
    EXPECT_EQ(popup.Name(), "CommonReward(Clone)");
    EXPECT_TRUE(popup.ActiveInHierarchy());
    EXPECT_EQ(Lines(popup), GetParam().lines);
    EXPECT_EQ(CountLog("Open"), 1);
}

INSTANTIATE_TEST_SUITE_P(Rewards, CommonRewardLinesTest,
                         ::testing::Values(RewardCase{"Both", {3, 150}, {"150", "3"}},
                                           RewardCase{"StoneOnly", {3, 0}, {"3"}},
                                           RewardCase{"GoldOnly", {0, 20}, {"20"}},
                                           RewardCase{"Nothing", {0, 0}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommonRewardTest, ACoverClickClosesThePopupAndDestroysIt)
{
    UI::CommonReward::Instance().CallCommonReward({0, 150});
    const Engine::Ref<Engine::SceneObject> popup = &OpenPopup();
    platform->RunFrames(1);

    TapAt({20.0f, 20.0f});
    platform->RunFrames(1);
    EXPECT_FALSE(popup);
    EXPECT_FALSE(UI::PopupUIController::Instance()->BlackBackground()->ActiveSelf());
}

TEST_F(CommonRewardTest, DeletingTheLinesEmptiesTheListButKeepsIt)
{
    UI::CommonReward::Instance().CallCommonReward({3, 150});
    auto& controller = *OpenPopup().GetComponent<UI::CommonRewardUIController>();

    controller.DeleteAllRewardUIs();
    platform->RunFrames(1);
    EXPECT_EQ(controller.RewardManagerTran->ChildCount(), 0u);
    EXPECT_TRUE(controller.RewardManagerTran);
}

TEST(RewardInfoTest, ItsTextNamesStonesAndGold)
{
    EXPECT_EQ((RewardInfo{3, 150}.ToString()), "Stone: 3, Gold: 150");
}

} // namespace
} // namespace GameTests
