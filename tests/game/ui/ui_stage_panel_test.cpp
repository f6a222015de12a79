#include "engine/core/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/ui/popup_ui_controller.h"
#include "runtime/date_time_offset.h"
#include "tests/game/ui/stage_screens_fixture.h"

namespace GameTests
{
namespace
{

using Strings = std::vector<std::string>;

class UIStagePanelTest : public StageScreensFixture
{
protected:
    void TearDown() override { Runtime::DateTimeOffset::SetClock({}); }

    static std::string Text(const std::string& path)
    {
        return At(path).GetComponent<Engine::Label>()->Text();
    }
    /// The battle of a run has begun its first round and the stage screen made way for it.
    static bool BattleBegun()
    {
        return Battle().IsRoundRunning() && Battle().currentRoundIdx == 0 && !Shown(STAGE);
    }
    void ChooseExtraBudget()
    {
        TapPath(EXTRA_COST_TOGGLE);
        ASSERT_TRUE(At(EXTRA_COST_TOGGLE).GetComponent<Engine::Toggle>()->IsOn());
    }
};

struct StagePlace
{
    const char* name;
    int32_t level;
    int32_t savePoint;
    const char* world;
    const char* levels;
    float share;
    int shownIcon;
};

class UIStagePanelPlaceTest : public UIStagePanelTest, public ::testing::WithParamInterface<StagePlace>
{
};

TEST_P(UIStagePanelPlaceTest, ShowsTheWorldAndTheLevelsDoneInIt)
{
    const StagePlace& place = GetParam();
    SeedGame(
        [&](Engine::SaveStore& store)
        {
            store.SetInt("currentLevel", place.level);
            store.SetInt("savePoint", place.savePoint);
        });
    StartScreens();

    EXPECT_EQ(Text(std::string(STAGE) + "/World/Name"), place.world);
    EXPECT_EQ(Text(std::string(STAGE) + "/World/Levels"), place.levels);
    EXPECT_FLOAT_EQ(At(std::string(STAGE) + "/World/Progress").GetComponent<Engine::Slider>()->Value(),
                    place.share);
    for (int world = 1; world <= 3; ++world)
    {
        EXPECT_EQ(Shown(std::string(STAGE) + "/World/Icons/World" + std::to_string(world)),
                  world == place.shownIcon)
            << "world " << world;
    }
    EXPECT_FALSE(Shown(CONTINUE_BUTTON)) << "no run is in progress";
}

INSTANTIATE_TEST_SUITE_P(
    Places, UIStagePanelPlaceTest,
    ::testing::Values(StagePlace{"FreshWorld", 0, 0, "Whispering Woods", "0 / 10", 0.0f, 1},
                      StagePlace{"ThirdLevelOfWorldTwo", 12, 10, "Scorched Sands", "2 / 10", 0.2f, 2},
                      // The last world's length is the rest of the level list, not "unknown".
                      StagePlace{"LastWorld", 25, 20, "Ember Peaks", "5 / 10", 0.5f, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIStagePanelTest, StartingWithoutARunBeginsOneAtTheSavePointWithNoExtraBudget)
{
    SeedGame(
        [](Engine::SaveStore& store)
        {
            store.SetInt("savePoint", 10);
            store.SetInt("currentLevel", 10);
        });
    StartScreens();
    ASSERT_TRUE(Shown(STAGE));

    TapPath(START_BUTTON);

    EXPECT_TRUE(BattleBegun());
    EXPECT_TRUE(Battle().hasBattleData);
    EXPECT_EQ(Levels().currentLevel, 10);
    EXPECT_EQ(Battle().extraMaxCost, 0);
    EXPECT_EQ(Battle().maxCost, Battle().maxCostPerRound[0]);
}

TEST_F(UIStagePanelTest, StartingDuringARunAsksFirstAndAConfirmedStartClearsTheRun)
{
    SeedRun(13, 10, {"SharpClaws", "Frenzy"});
    StartScreens();
    ASSERT_TRUE(Shown(CONTINUE_BUTTON));

    TapPath(START_BUTTON);
    const std::string confirm = "UI/Popups/Stack/StartConfirm";
    ASSERT_TRUE(Shown(confirm)) << "the question covers the screen";
    EXPECT_TRUE(UI::PopupUIController::Instance()->BlackBackground()->ActiveSelf());
    EXPECT_FALSE(Battle().IsRoundRunning());

    TapPath(confirm + "/Confirm");

    EXPECT_TRUE(BattleBegun());
    EXPECT_FALSE(Shown(confirm));
    EXPECT_FALSE(UI::PopupUIController::Instance()->BlackBackground()->ActiveSelf());
    EXPECT_TRUE(Rogue().techListStr.empty());
    EXPECT_EQ(Levels().currentLevel, 10) << "back to the world's first level";
}

TEST_F(UIStagePanelTest, CancellingTheQuestionKeepsTheRunAsItWas)
{
    SeedRun(13, 10, {"SharpClaws"});
    StartScreens();

    TapPath(START_BUTTON);
    TapPath("UI/Popups/Stack/StartConfirm/Cancel");

    EXPECT_FALSE(Shown("UI/Popups/Stack/StartConfirm"));
    EXPECT_FALSE(Battle().IsRoundRunning());
    EXPECT_TRUE(Shown(STAGE));
    EXPECT_EQ(Rogue().techListStr, (Strings{"SharpClaws"}));
    EXPECT_EQ(Levels().currentLevel, 13);
}

TEST_F(UIStagePanelTest, ContinuingKeepsTheLevelAndTheTechnologiesOfTheRun)
{
    SeedRun(13, 10, {"DarkTithe"});
    StartScreens();

    TapPath(CONTINUE_BUTTON);

    EXPECT_TRUE(BattleBegun());
    EXPECT_EQ(Levels().currentLevel, 13);
    EXPECT_EQ(Rogue().techListStr, (Strings{"DarkTithe"}));
    EXPECT_EQ(Battle().maxCost, Battle().maxCostPerRound[0] + Rogue().roguePropMaxCost);
    EXPECT_GT(Rogue().roguePropMaxCost, 0);
}

struct ExtraBudgetCase
{
    const char* name;
    bool runInProgress;
    const char* button;
    Core::AdScene video;
};

class UIStagePanelExtraBudgetTest : public UIStagePanelTest,
                                    public ::testing::WithParamInterface<ExtraBudgetCase>
{
};

TEST_P(UIStagePanelExtraBudgetTest, WithTheVideoChosenTheBattleWaitsForItAndGetsTheExtraBudget)
{
    const ExtraBudgetCase& test = GetParam();
    if (test.runInProgress)
    {
        SeedRun(2, 0, {"SharpClaws"});
    }
    else
    {
        SeedGame();
    }
    StartScreens();
    ChooseExtraBudget();

    TapPath(test.button);
    EXPECT_FALSE(Battle().IsRoundRunning()) << "no video has been watched yet";
    FinishVideo(Core::AdScene::Gacha);
    EXPECT_FALSE(Battle().IsRoundRunning()) << "another screen's video";

    FinishVideo(test.video);
    platform->RunFrames(1);

    EXPECT_TRUE(BattleBegun());
    EXPECT_GT(Battle().defaultExtraMaxCost, 0);
    EXPECT_EQ(Battle().extraMaxCost, Battle().defaultExtraMaxCost);
    EXPECT_EQ(Battle().maxCost,
              Battle().maxCostPerRound[0] + Battle().defaultExtraMaxCost + Rogue().roguePropMaxCost);
    EXPECT_EQ(Rogue().techListStr.empty(), !test.runInProgress);
    EXPECT_TRUE(At(EXTRA_COST_TOGGLE).GetComponent<Engine::Toggle>()->IsOn()) << "the choice is kept";
}

INSTANTIATE_TEST_SUITE_P(Buttons, UIStagePanelExtraBudgetTest,
                         ::testing::Values(ExtraBudgetCase{"Start", false, UIStagePanelTest::START_BUTTON,
                                                           Core::AdScene::StartBattle},
                                           ExtraBudgetCase{"Continue", true,
                                                           UIStagePanelTest::CONTINUE_BUTTON,
                                                           Core::AdScene::ContinueBattle}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIStagePanelTest, WithTheVideoChosenAndNoVideoServiceNeitherButtonStartsABattle)
{
    SeedRun(2, 0, {});
    StartScreens();
    Engine::DestroyImmediate(&Core::AdsManager::Instance()->GetSceneObject());
    ChooseExtraBudget();

    TapPath(START_BUTTON);
    TapPath("UI/Popups/Stack/StartConfirm/Confirm");
    EXPECT_TRUE(Shown("UI/Popups/Stack/StartConfirm")) << "the question stays until the player answers";
    TapPath("UI/Popups/Stack/StartConfirm/Cancel");
    TapPath(CONTINUE_BUTTON);

    EXPECT_FALSE(Battle().IsRoundRunning());
    EXPECT_EQ(Levels().currentLevel, 2);
}

TEST_F(UIStagePanelTest, TheDailyGoldVideoPaysUntilTheDaysVideosAreUsedAndComesBackTheNextDay)
{
    Runtime::DateTimeOffset::SetClock([] { return Runtime::DateTimeOffset::FromCivil(2025, 4, 10, 12); });
    SeedGame([](Engine::SaveStore& store) { store.SetInt("currencyGold", 50); });
    StartScreens();
    const std::string button = std::string(STAGE) + "/Actions/DailyRewardBtn";
    ASSERT_EQ(Stage().adDailyRewardMaxCount, 3);
    ASSERT_GT(Stage().dailyRewardCount, 0);
    EXPECT_EQ(Text(button + "/Count/Text"), "3/3");
    EXPECT_EQ(Text(button + "/Text"), "Free gold +" + std::to_string(Stage().dailyRewardCount));

    TapPath(button);
    EXPECT_EQ(Game().currencyGold, 50) << "asking for the video pays nothing";
    FinishVideo(Core::AdScene::DailyReward);
    EXPECT_EQ(Game().currencyGold, 50 + Stage().dailyRewardCount);
    EXPECT_EQ(Text(button + "/Count/Text"), "2/3");
    FinishVideo(Core::AdScene::DailyReward);
    FinishVideo(Core::AdScene::DailyReward);
    EXPECT_EQ(Game().currencyGold, 50 + 3 * Stage().dailyRewardCount);
    EXPECT_FALSE(Shown(button)) << "three videos on day 100";

    QuitGame();
    EXPECT_EQ(Saved().GetInt("adDailyRewardUsedCount"), 3);
    EXPECT_EQ(Saved().GetInt("lastAdDailRewardDate"), 100);
    Runtime::DateTimeOffset::SetClock([] { return Runtime::DateTimeOffset::FromCivil(2025, 4, 11, 9); });
    scene.reset();
    platform.reset();
    StartScreens();
    EXPECT_TRUE(Shown(button)) << "a new day";
    EXPECT_EQ(Text(button + "/Count/Text"), "3/3");
}

} // namespace
} // namespace GameTests
