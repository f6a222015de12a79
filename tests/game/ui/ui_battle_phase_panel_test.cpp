#include "engine/render/animator.h"
#include "engine/ui/button.h"
#include "game/gameplay/gameplay_unit.h"
#include "game/gameplay/minion_card.h"
#include "tests/game/ui/battle_screens_fixture.h"

namespace GameTests
{
namespace
{

using Core::MessageCenter;

/// The round banner and how the time scale passes between it, a tutorial step that freezes the field
/// when the round is announced (as the summon tutorial does), and the unit info panel.
class UIBattlePhasePanelTest : public BattleScreensFixture
{
protected:
    void SetUp() override { StartBattleScreens(); }
    void TearDown() override { MessageCenter::Clear(); }

    static std::string Banner(const std::string& part)
    {
        return TextAt("UI/SafeArea/Battle/RoundBanner/Root/Ribbon/" + part);
    }
    static bool BannerShown() { return At("UI/SafeArea/Battle/RoundBanner/Root").ActiveSelf(); }
    /// The banner has closed itself (not only faded out).
    static bool BannerClosed()
    {
        return At("UI/SafeArea/Battle/RoundBanner").GetComponent<Engine::Animator>()->CurrentStateName() ==
               UI::UIBattlePhasePanel::CLOSED_STATE;
    }

    /// A stand-in for a tutorial step: when the round is announced it freezes the field until `Resume`.
    struct FreezingStep
    {
        void OnRound()
        {
            timeScaleWhenAnnounced = Engine::Time::TimeScale();
            Engine::Time::SetTimeScale(0.0f);
        }
        static void Resume() { Engine::Time::SetTimeScale(1.0f); }

        float timeScaleWhenAnnounced = -1.0f;
    };
};

TEST_F(UIBattlePhasePanelTest, TheBannerStandsAsLongAsItsAnimationOnUnscaledTimeWhileTheFieldIsFrozen)
{
    int announced = 0;
    struct Counter
    {
        int* count;
        void OnRound() { ++*count; }
    } counter{&announced};
    MessageCenter::AddListener(MessageCenter::MESSAGE_GAME_NEXT_ROUND, &counter, &Counter::OnRound);
    const int64_t start = Engine::Time::FrameCount();

    Battle().StartBattle(0);
    const float length =
        At("UI/SafeArea/Battle/RoundBanner").GetComponent<Engine::Animator>()->CurrentStateLength();
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(BannerShown());
    ASSERT_TRUE(RunUntil([] { return Engine::Time::TimeScale() == 1.0f; }, 10.0));

    const double stood = static_cast<double>(Engine::Time::FrameCount() - start) * FRAME_SECONDS;
    EXPECT_GT(length, 0.5f);
    EXPECT_NEAR(stood, length, 2 * FRAME_SECONDS);
    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(BannerShown());
    EXPECT_EQ(Timer().SecondsLeft(), static_cast<float>(Timer().deployTime)) << "the countdown waited";
}

TEST_F(UIBattlePhasePanelTest, TheBannerShowsTheRoundItsBudgetAndTheRoundCount)
{
    StartBattleAndFinishBanner();

    Battle().NextRound();

    EXPECT_EQ(Banner("Number"), "2");
    EXPECT_EQ(Banner("Budget/Value"), std::to_string(Battle().maxCost));
    EXPECT_EQ(TextAt(std::string(HUD) + "/Top/Round/Value"),
              "2/" + std::to_string(Battle().maxCostPerRound.size()));
}

TEST_F(UIBattlePhasePanelTest, TheFieldMovesBeforeTheRoundIsAnnouncedSoAStepThatFreezesItOnTheMessageWins)
{
    FreezingStep step;
    MessageCenter::AddListener(MessageCenter::MESSAGE_GAME_NEXT_ROUND, &step, &FreezingStep::OnRound);
    Battle().StartBattle(0);
    ASSERT_TRUE(RunUntil(BannerClosed, 10.0));
    const float secondsLeft = Timer().SecondsLeft();

    RunSeconds(3.0);
    EXPECT_EQ(step.timeScaleWhenAnnounced, 1.0f);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "the step keeps the field frozen";
    EXPECT_EQ(Timer().SecondsLeft(), secondsLeft);
    Gameplay::MinionCard& card = *Panel().cardList.front();
    card.cardBtn->Click();
    EXPECT_EQ(Battle().usedCost, card.Cost()) << "a card can be used while time stands still";

    FreezingStep::Resume();
    RunSeconds(1.1);
    EXPECT_EQ(Timer().SecondsLeft(), secondsLeft - 1.0f);
}

TEST_F(UIBattlePhasePanelTest, TheFieldMovesOnlyOnceBothTheBannerAndTheInfoPanelHaveClosed)
{
    const auto& castle = *Core::LevelManager::Instance()->levelNode->GetChild(0).FindChild("Castle");
    const auto& unit = *castle.GetComponent<Gameplay::GameplayUnit>();

    // The banner closes while the info panel is open: the field waits for the panel.
    Battle().StartBattle(0);
    InfoPanel().ShowPanel(unit);
    ASSERT_TRUE(RunUntil(BannerClosed, 10.0));
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(InfoPanel().root->ActiveSelf());
    InfoPanel().ClosePanel();
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);

    // Opened and closed on its own during the battle.
    InfoPanel().ShowPanel(unit);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    InfoPanel().ClosePanel();
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

} // namespace
} // namespace GameTests
