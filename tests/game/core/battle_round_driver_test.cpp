#include "game/core/battle_round_driver.h"
#include "tests/game/battle_fixture.h"

namespace GameTests
{
namespace
{

class BattleRoundDriverTest : public BattleFixture
{
protected:
    void SetUp() override
    {
        // The driver keeps the time of scenes without the battle screens.
        StartBattleGame(0x5EED, false);
        CountMessages();
        driver = Core::BattleRoundDriver::Instance();
        ASSERT_NE(driver, nullptr);
        driver->deployTime = 3;
        driver->battleTime = 5;
    }

    Core::BattleRoundDriver* driver = nullptr;
};

TEST_F(BattleRoundDriverTest, TheBannerStandsForItsTimeOnUnscaledTimeThenTheRoundIsAnnounced)
{
    Battle().StartBattle(0);

    RunSeconds(driver->bannerTime - 0.2);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(driver->SecondsLeft(), 3.0f) << "the countdown waits for the banner";
    RunSeconds(0.4);

    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(nextRounds, 1);
}

TEST_F(BattleRoundDriverTest, WithoutAPlayerMinionAtTheEndOfTheDeployPhaseTheNextRoundStartsAtOnce)
{
    Battle().StartBattle(0);
    FinishBanner();
    ASSERT_EQ(driver->currentPhase, Core::BattleRoundDriver::TimePhase::Deploy);

    ASSERT_TRUE(RunUntil([] { return Battle().currentRoundIdx == 1; }, 3.5));

    EXPECT_EQ(driver->currentPhase, Core::BattleRoundDriver::TimePhase::Deploy);
    EXPECT_EQ(Battle().usedCost, 0) << "the new round's budget is untouched";
}

TEST_F(BattleRoundDriverTest, TheDeployPhaseSpendsTheRemainingBudgetThenTheBattlePhaseEndsTheRound)
{
    Battle().StartBattle(0);
    FinishBanner();
    Spawn(std::string(PLAYER_FOLDER) + "Bone", {-6.0f, 0.0f}).isActive = true;

    RunSeconds(3.1);
    EXPECT_EQ(driver->currentPhase, Core::BattleRoundDriver::TimePhase::Battle);
    EXPECT_EQ(Battle().RemainingCost(), 0);
    EXPECT_EQ(Battle().currentRoundIdx, 0);
    RunSeconds(4.8);
    EXPECT_EQ(Battle().currentRoundIdx, 0);

    RunSeconds(0.4);
    EXPECT_EQ(Battle().currentRoundIdx, 1);
}

TEST_F(BattleRoundDriverTest, ADecidedBattleStopsTheCountdown)
{
    Battle().StartBattle(0);
    FinishBanner();
    RunSeconds(1.1);

    Battle().CheckLose();
    RunSeconds(5.0);

    EXPECT_FALSE(driver->run);
    EXPECT_EQ(driver->SecondsLeft(), 2.0f);
}

} // namespace
} // namespace GameTests
