#include "engine/ui/label.h"
#include "tests/game/ui/stage_screens_fixture.h"

namespace GameTests
{
namespace
{

using Strings = std::vector<std::string>;

class UILosePanelTest : public StageScreensFixture
{
protected:
    static constexpr const char* LOSE = "UI/SafeArea/Results/LosePanel/Root";
    static constexpr const char* PANEL = "UI/SafeArea/Results/LosePanel/Root/Content/Panel";

    /// A run at `level` of the world starting at `savePoint` with `techs` taken and 100 gold.
    void SeedLoseRun(int32_t level, int32_t savePoint, const Strings& techs)
    {
        SeedRun(level, savePoint, techs, [](Engine::SaveStore& store) { store.SetInt("currencyGold", 100); });
    }

    /// Continues the run from the stage screen and lets every round of its battle run out.
    void LoseBattle()
    {
        TapPath(CONTINUE_BUTTON);
        ASSERT_TRUE(Battle().IsRoundRunning());
        for (size_t round = 0; round < Battle().maxCostPerRound.size(); ++round)
        {
            Battle().NextRound();
        }
        platform->RunFrames(60);
    }

    /// Round figures for the reward: 200 gold per technology in world 2, the gold upgrade worth +10 %
    /// per level, at level 5.
    static void UseExampleRewards()
    {
        Rogue().goldPerTech = {100, 200, 300};
        Upgrades().upgradePropGold = 0.1f;
        Upgrades().upgradeLevelGold = 5;
    }

    static std::string GoldShown()
    {
        return At(std::string(PANEL) + "/Reward/Gold").GetComponent<Engine::Label>()->Text();
    }
};

TEST_F(UILosePanelTest, ALostRunPaysForItsTechnologiesAndTheRewardReturnsToTheWorldsStart)
{
    SeedLoseRun(13, 10, {"SharpClaws", "Frenzy", "DarkTithe"});
    StartScreens();
    UseExampleRewards();

    LoseBattle();

    ASSERT_TRUE(Shown(LOSE));
    EXPECT_EQ(Lose().rewardGoldCount, 900) << "(0.1 × 5 + 1) × (200 × 3)";
    EXPECT_EQ(GoldShown(), "900");
    EXPECT_EQ(Game().missedGoldCount, 900);
    EXPECT_EQ(Saved().GetInt("missedGoldCount"), 900) << "the loss saved the owed gold";
    EXPECT_TRUE(Shown(std::string(PANEL) + "/TripleBtn"));

    TapPath(std::string(PANEL) + "/CollectBtn");

    EXPECT_EQ(Game().currencyGold, 1000);
    EXPECT_EQ(Game().missedGoldCount, 0);
    EXPECT_FALSE(Shown(LOSE));
    EXPECT_TRUE(Shown(STAGE));
    EXPECT_FALSE(Shown(CONTINUE_BUTTON));
    EXPECT_EQ(Levels().currentLevel, 10);
    EXPECT_EQ(Saved().GetInt("currentLevel"), 10);
    EXPECT_FALSE(Saved().GetBool("hasBattleData", true));
    EXPECT_EQ(Saved().GetInt("currencyGold"), 1000);
}

TEST_F(UILosePanelTest, TheVideoPaysThreeTimesTheReward)
{
    SeedLoseRun(13, 10, {"SharpClaws", "Frenzy", "DarkTithe"});
    StartScreens();
    UseExampleRewards();
    LoseBattle();

    TapPath(std::string(PANEL) + "/TripleBtn");
    EXPECT_TRUE(Shown(LOSE)) << "the panel stays until the video has earned its reward";
    FinishVideo(Core::AdScene::Gacha);
    EXPECT_EQ(Game().currencyGold, 100) << "another screen's video";
    EXPECT_TRUE(Shown(LOSE));
    FinishVideo(Core::AdScene::MoreRewardByLose);

    EXPECT_EQ(Game().currencyGold, 100 + 2700);
    EXPECT_TRUE(Shown(STAGE));
    EXPECT_EQ(Saved().GetInt("currencyGold"), 2800);
}

TEST_F(UILosePanelTest, ARunWithoutTechnologiesPaysNothingAndOffersNoVideo)
{
    SeedLoseRun(2, 0, {});
    StartScreens();
    LoseBattle();

    EXPECT_EQ(Lose().rewardGoldCount, 0);
    EXPECT_EQ(GoldShown(), "0");
    EXPECT_FALSE(Shown(std::string(PANEL) + "/TripleBtn"));
    TapPath(std::string(PANEL) + "/CollectBtn");
    EXPECT_EQ(Game().currencyGold, 100);
    EXPECT_TRUE(Shown(STAGE));
}

TEST_F(UILosePanelTest, QuittingOnTheLosePanelPaysTheRewardOnceAtTheNextStart)
{
    SeedLoseRun(13, 10, {"SharpClaws"});
    StartScreens();
    LoseBattle();
    const int32_t reward = Lose().rewardGoldCount;
    ASSERT_GT(reward, 0);

    RestartScreens();
    EXPECT_EQ(Game().currencyGold, 100 + reward);
    EXPECT_FALSE(Shown(LOSE));

    RestartScreens();
    EXPECT_EQ(Game().currencyGold, 100 + reward) << "paid once";
}

} // namespace
} // namespace GameTests
