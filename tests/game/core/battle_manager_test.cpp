#include "engine/physics/collider_2d.h"
#include "engine/prefs/save_store.h"
#include "game/core/rogue_manager.h"
#include "game/core/upgrade_manager.h"
#include "game/ui/ui_win_panel.h"
#include "tests/game/battle_fixture.h"

#include <vector>

namespace GameTests
{
namespace
{

using Gameplay::GameplayMinion;

class BattleManagerTest : public BattleFixture
{
protected:
    void SetUp() override
    {
        StartBattleGame();
        CountMessages();
    }
};

TEST_F(BattleManagerTest, EachRoundsBudgetIsItsBasePlusExtraUpgradeAndTechnology)
{
    Battle().maxCostPerRound = {10, 12, 14};
    Core::UpgradeManager::Instance()->upgradePropPlayerMaxCost = 1;
    Core::UpgradeManager::Instance()->upgradeLevelPlayerMaxCost = 3;
    Core::RogueManager::Instance()->roguePropMaxCost = 1;

    Battle().StartBattle(2);

    const std::vector<int32_t> expected{16, 18, 20};
    for (size_t round = 0; round < expected.size(); ++round)
    {
        EXPECT_EQ(Battle().currentRoundIdx, static_cast<int32_t>(round));
        EXPECT_EQ(Battle().maxCost, expected[round]) << "round " << round;
        EXPECT_EQ(Battle().usedCost, 0);
        Battle().ChangeCost(5);
        Battle().NextRound();
    }
    EXPECT_EQ(loses, 1) << "the round after the last loses the battle";
    EXPECT_TRUE(Battle().isBattleFinished);
}

TEST_F(BattleManagerTest, AStartedBattleFreezesTheFieldUntilTheRoundBannerCloses)
{
    StartLevelBattle();

    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(Battle().hasBattleData);
    EXPECT_EQ(Battle().currentRoundIdx, 0);
    platform->RunFrames(2);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(nextRounds, 0);

    FinishBanner();

    EXPECT_EQ(nextRounds, 1);
}

TEST_F(BattleManagerTest, ADecidedBattleIgnoresFurtherRoundsWinsAndLosses)
{
    Battle().maxCostPerRound = {10};
    Battle().StartBattle(0);
    Battle().NextRound();
    ASSERT_EQ(loses, 1);

    Battle().NextRound();
    Battle().CheckWin();
    Battle().CheckLose();

    EXPECT_EQ(loses, 1);
    EXPECT_EQ(wins, 0);
    EXPECT_EQ(Battle().currentRoundIdx, 1);
}

TEST_F(BattleManagerTest, TheEndOfABattleIsSaved)
{
    Battle().maxCostPerRound = {10};
    Battle().StartBattle(0);
    Game().currencyGold = 4321;

    Battle().NextRound();

    Engine::SaveStore save(SavePath());
    EXPECT_TRUE(save.GetBool("hasBattleData"));
    EXPECT_EQ(save.GetInt("currencyGold"), 4321);
}

TEST_F(BattleManagerTest, SummonedMinionsAppearInTheSpawnZoneWithTheirStarsAndMarchAtOnce)
{
    Game().MinionStarLevelDict["Bone"] = 2;
    const Engine::Bounds2D zone = Game().spawnZone->Bounds();

    Core::BattleManager::SummonMinion(&Template(std::string(PLAYER_FOLDER) + "Bone"), 5);

    const auto minions = Engine::FindObjectsOfType<GameplayMinion>();
    ASSERT_EQ(minions.size(), 5u);
    for (const GameplayMinion* minion : minions)
    {
        EXPECT_TRUE(zone.Contains(minion->GetTransform().Position()));
        EXPECT_EQ(minion->currentStars, 2);
        EXPECT_EQ(minion->maxHp, minion->GetFinalHp(2));
        EXPECT_TRUE(minion->isActive);
        EXPECT_FALSE(minion->isDoubled);
    }
}

TEST_F(BattleManagerTest, ACriticalSummonChanceOfTheWholeRangeDoublesEverySummonAndNoneSummonsNothing)
{
    Core::UpgradeManager::Instance()->upgradePropMinionCritSummon = 5;
    Core::UpgradeManager::Instance()->upgradeLevelMinionCritSummon = 2000;
    const Engine::SceneObject& bone = Template(std::string(PLAYER_FOLDER) + "Bone");

    Core::BattleManager::SummonMinion(&bone, 0);
    EXPECT_TRUE(Engine::FindObjectsOfType<GameplayMinion>().empty());
    Core::BattleManager::SummonMinion(&bone, 3);

    for (const GameplayMinion* minion : Engine::FindObjectsOfType<GameplayMinion>())
    {
        EXPECT_TRUE(minion->isDoubled);
    }
}

struct LevelAdvanceCase
{
    const char* name;
    int32_t levelCount;
    std::vector<int32_t> worldStarts;
    int32_t savePoint;
    int32_t wonLevel;
    int32_t nextLevel;
    int32_t nextSavePoint;
    bool worldCleared;
};

class LevelAdvanceTest : public BattleFixture, public ::testing::WithParamInterface<LevelAdvanceCase>
{
};

TEST_P(LevelAdvanceTest, AWinMovesToTheNextLevelAndTheSavePointToANewWorld)
{
    const LevelAdvanceCase& c = GetParam();
    StartBattleGame();
    // The win panel of the game's own screens.
    ASSERT_NE(UI::UIWinPanel::Instance(), nullptr);
    const UI::UIWinPanel& win = *UI::UIWinPanel::Instance();
    Core::LevelManager& levels = Levels();
    const Engine::Ref<Engine::SceneObject> map = levels.levelList.front();
    levels.levelList.assign(static_cast<size_t>(c.levelCount), map);
    levels.savePointLevelIdxList = c.worldStarts;
    levels.savePoint = c.savePoint;
    levels.currentLevel = c.wonLevel;
    Battle().StartBattle(0);

    Battle().CheckWin();

    EXPECT_EQ(levels.currentLevel, c.nextLevel);
    EXPECT_EQ(levels.savePoint, c.nextSavePoint);
    EXPECT_EQ(win.lastLevel, c.worldCleared);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelAdvanceTest,
    ::testing::Values(LevelAdvanceCase{"WithinAWorld", 20, {0, 10}, 0, 4, 5, 0, false},
                      LevelAdvanceCase{"LastLevelOfTheFirstWorld", 20, {0, 10}, 0, 9, 10, 10, true},
                      LevelAdvanceCase{"FirstLevelOfTheSecondWorld", 20, {0, 10}, 10, 10, 11, 10, false},
                      LevelAdvanceCase{"LastLevelOfTheGame", 20, {0, 10}, 10, 19, 10, 10, true},
                      LevelAdvanceCase{
                          "AnEarlierWorldNeverMovesTheSavePointBack", 30, {0, 10, 20}, 20, 9, 10, 20, true}),
    [](const ::testing::TestParamInfo<LevelAdvanceCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace GameTests
