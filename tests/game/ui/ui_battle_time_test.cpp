#include "engine/core/resources.h"
#include "engine/render/animator.h"
#include "game/content/game_content.h"
#include "game/core/game_manager.h"
#include "game/gameplay/gameplay_minion.h"
#include "tests/game/ui/battle_screens_fixture.h"

#include <gmock/gmock.h>

#include <vector>

namespace GameTests
{
namespace
{

using ::testing::ElementsAreArray;
using Phase = UI::UIBattleTime::TimePhase;

class UIBattleTimeTest : public BattleScreensFixture
{
protected:
    void SetUp() override
    {
        StartBattleScreens();
        // An empty field: nothing ends a round but the timer.
        Core::LevelManager::Instance()->levelNode->DestroyChildrenImmediate();
    }

    static std::string Seconds() { return TextAt(std::string(TIMER) + "/Clock/Seconds"); }
    static const Engine::Animator& TimerAnimator()
    {
        return *At("UI/SafeArea/Battle/BattleTime").GetComponent<Engine::Animator>();
    }

    /// A minion of the player marching on the field, so that the battle phase is played.
    static void SummonBone()
    {
        Core::BattleManager::SummonMinion(Engine::Resources::Load<Engine::SceneObject>(
                                              std::string(Core::GameManager::MINION_CONFIG_FOLDER) + "/Bone"),
                                          1);
    }

    /// The seconds the timer shows after each frame, each new one once, until `done`.
    std::vector<std::string> ShownSeconds(const std::function<bool()>& done, double seconds)
    {
        std::vector<std::string> shown{Seconds()};
        RunUntil(
            [&]
            {
                if (Seconds() != shown.back())
                {
                    shown.push_back(Seconds());
                }
                return done();
            },
            seconds);
        return shown;
    }
};

TEST_F(UIBattleTimeTest, TheScreensKeepTheTimeOfTheHeadlessRoundDriver)
{
    const Content::RoundDriverDef driver = Content::LoadGameContent(AssetsFolder()).battle.roundDriver;
    auto& banner = *At("UI/SafeArea/Battle/RoundBanner").GetComponent<Engine::Animator>();
    banner.Play(UI::UIBattlePhasePanel::OPEN_STATE);

    EXPECT_EQ(Timer().deployTime, driver.deployTime);
    EXPECT_EQ(Timer().battleTime, driver.battleTime);
    EXPECT_FLOAT_EQ(banner.CurrentStateLength(), driver.bannerTime)
        << "the banner lasts as long as its animation";
}

TEST_F(UIBattleTimeTest, EachWholeSecondShowsAndTheStepThatReachesZeroHandsOverInTheSameFrame)
{
    Timer().deployTime = 3;
    Timer().battleTime = 30;
    StartBattleAndFinishBanner();
    SummonBone();
    ASSERT_EQ(Timer().currentPhase, Phase::Deploy);

    const std::vector<std::string> shown = ShownSeconds([] { return Battle().currentRoundIdx == 1; }, 40.0);

    std::vector<std::string> expected{"3", "2", "1"};
    for (int second = 30; second >= 1; --second)
    {
        expected.push_back(std::to_string(second));
    }
    expected.push_back("3");
    EXPECT_THAT(shown, ElementsAreArray(expected)) << "0 never stays on screen while the battle goes on";
    EXPECT_EQ(Timer().currentPhase, Phase::Deploy);
}

TEST_F(UIBattleTimeTest, APhaseLastsItsSecondsOfScaledTimeAndItsEndSpendsTheBudget)
{
    Timer().deployTime = 4;
    StartBattleAndFinishBanner();
    SummonBone();
    const int64_t start = Engine::Time::FrameCount();

    ASSERT_TRUE(RunUntil([] { return Timer().currentPhase == Phase::Battle; }, 10.0));

    const double seconds = static_cast<double>(Engine::Time::FrameCount() - start) * FRAME_SECONDS;
    EXPECT_NEAR(seconds, 4.0, 4 * FRAME_SECONDS)
        << "a frame at most per second is lost to the dropped excess";
    EXPECT_EQ(Battle().RemainingCost(), 0) << "nothing more can be summoned in the battle phase";
    EXPECT_EQ(TextAt(std::string(TIMER) + "/Clock/Phase"), "BATTLE");
    EXPECT_FALSE(At(std::string(TIMER) + "/Hint").ActiveSelf())
        << "the summoning hint is for the deploy phase";
}

TEST_F(UIBattleTimeTest, WarningPlaysInEachOfTheLastTenSecondsAndNotBefore)
{
    Timer().deployTime = 12;
    StartBattleAndFinishBanner();
    EXPECT_EQ(TimerAnimator().CurrentStateName(), UI::UIBattleTime::FREEZE_STATE);

    ASSERT_TRUE(RunUntil([] { return Seconds() == "11"; }, 3.0));
    EXPECT_EQ(TimerAnimator().CurrentStateName(), UI::UIBattleTime::FREEZE_STATE);
    for (const char* second : {"10", "9", "8"})
    {
        ASSERT_TRUE(RunUntil([second] { return Seconds() == second; }, 3.0));
        EXPECT_EQ(TimerAnimator().CurrentStateName(), UI::UIBattleTime::WARNING_STATE) << second;
        EXPECT_LT(TimerAnimator().NormalizedTime(), 0.1f) << "the warning starts again at " << second;
    }
}

TEST_F(UIBattleTimeTest, WithoutAPlayerMinionTheEndOfTheDeployPhaseStartsTheNextRoundInTheSameStep)
{
    Timer().deployTime = 2;
    StartBattleAndFinishBanner();
    bool skipped = false;

    ASSERT_TRUE(RunUntil(
        [&]
        {
            if (Battle().currentRoundIdx == 1)
            {
                skipped = Timer().currentPhase == Phase::Deploy && Engine::Time::TimeScale() == 0.0f;
                return true;
            }
            return false;
        },
        5.0));

    EXPECT_TRUE(skipped) << "the next round's banner opens in the frame the deploy phase ends";
    EXPECT_EQ(Seconds(), "2");
    EXPECT_EQ(Battle().usedCost, 0) << "the new round's budget is whole";
}

TEST_F(UIBattleTimeTest, TheUnitInfoPanelFreezesTheCountdownAndClosingItResumesFromTheSameSecond)
{
    Timer().deployTime = 1;
    StartBattleAndFinishBanner();
    SummonBone();
    ASSERT_TRUE(RunUntil([] { return Seconds() == "27"; }, 10.0));
    const auto& bone = *Engine::FindObjectsOfType<Gameplay::GameplayMinion>().front();

    InfoPanel().ShowPanel(bone);
    RunSeconds(5.0);
    EXPECT_EQ(Seconds(), "27");
    InfoPanel().ClosePanel();
    RunSeconds(0.5);
    EXPECT_EQ(Seconds(), "27") << "the second under way when the panel opened goes on";
    ASSERT_TRUE(RunUntil([] { return Seconds() == "26"; }, 1.0));
}

TEST_F(UIBattleTimeTest, ADecidedBattleLeavesTheTimerStandingAtZero)
{
    Battle().maxCostPerRound = {10};
    Timer().deployTime = 1;
    Timer().battleTime = 2;
    StartBattleAndFinishBanner();
    SummonBone();

    ASSERT_TRUE(RunUntil([] { return Battle().isBattleFinished; }, 5.0));
    RunSeconds(2.0);

    EXPECT_EQ(Seconds(), "0");
    EXPECT_FALSE(Timer().run);
    EXPECT_TRUE(At(TIMER).ActiveSelf()) << "the lose panel opens over it";
}

TEST_F(UIBattleTimeTest, GivingUpReloadsTheLevelAndLeavesTheBattleWithTheRunKept)
{
    Core::LevelManager& levels = *Core::LevelManager::Instance();
    levels.LoadLevel(levels.currentLevel);
    StartBattleAndFinishBanner();
    const Engine::SceneObject* mapBefore = &levels.levelNode->GetChild(0);

    Tap(At(std::string(TIMER) + "/Abandon"));
    platform->RunFrames(1);

    EXPECT_FALSE(Timer().run);
    EXPECT_EQ(Timer().currentPhase, Phase::None);
    EXPECT_FALSE(At(TIMER).ActiveSelf());
    EXPECT_FALSE(At(HUD).ActiveSelf());
    EXPECT_TRUE(Battle().hasBattleData) << "the stage screen offers to continue the run";
    ASSERT_EQ(levels.levelNode->ChildCount(), 1u);
    EXPECT_NE(&levels.levelNode->GetChild(0), mapBefore) << "the level's map is built afresh";
}

} // namespace
} // namespace GameTests
