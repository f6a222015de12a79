#include "engine/core/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "game/core/level_manager.h"
#include "game/gameplay/gameplay_bullet.h"
#include "game/ui/ui_win_panel.h"
#include "tests/game/battle_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace GameTests::LevelManagerTests
{
namespace
{

using Core::LevelManager;
using Core::WorldStage;

struct WorldStageCase
{
    std::vector<int32_t> worldStarts;
    int32_t level;
    WorldStage expected;
};

TEST(LevelManagerWorldsTest, ALevelsWorldStageAndWorldLengthComeFromTheWorldStarts)
{
    const WorldStageCase cases[] = {
        {{0, 10, 25}, 0, {1, 1, 10}},   {{0, 10, 25}, 9, {1, 10, 10}}, {{0, 10, 25}, 10, {2, 1, 15}},
        {{0, 10, 25}, 24, {2, 15, 15}}, {{0, 10, 25}, 25, {3, 1, -1}}, {{0, 10, 25}, 30, {3, 6, -1}},
        {{5, 10}, 3, {-1, -1, -1}},     {{5, 10}, 5, {1, 1, 5}},       {{}, 0, {-1, -1, -1}},
        {{0, 10}, -1, {-1, -1, -1}},
    };
    for (const WorldStageCase& c : cases)
    {
        LevelManager levels;
        levels.savePointLevelIdxList = c.worldStarts;

        const WorldStage place = levels.GetWorldStageAndTotalLevels(c.level);

        EXPECT_EQ(place, c.expected) << "level " << c.level << " of "
                                     << ::testing::PrintToString(c.worldStarts) << ": (" << place.world
                                     << ", " << place.stage << ", " << place.total << ")";
    }
}

TEST(LevelManagerWorldsTest, TheLastWorldRunsToTheEndOfTheLevelList)
{
    LevelManager levels;
    levels.savePointLevelIdxList = {0, 10, 25};
    levels.levelList.resize(32);

    EXPECT_EQ(levels.WorldLevelCount(3), 10);
    EXPECT_EQ(levels.WorldLevelCount(24), 15);
    EXPECT_EQ(levels.WorldLevelCount(25), 7) << "levels 25 to 31";
    EXPECT_EQ(levels.WorldLevelCount(31), 7);
    levels.savePointLevelIdxList = {10};
    EXPECT_EQ(levels.WorldLevelCount(5), -1) << "no world covers level 5";
}

class LevelManagerTest : public BattleFixture
{
protected:
    void SetUp() override { StartBattleGame(); }

    static std::string MapOnTheField() { return Levels().levelNode->GetChild(0).Name(); }
};

TEST_F(LevelManagerTest, TheLevelListIsEveryMapInCatalogueOrder)
{
    ASSERT_EQ(Levels().LevelCount(), 30);
    EXPECT_EQ(Levels().levelList.front()->Name(), "Level_1_1");
    EXPECT_EQ(Levels().levelList[10]->Name(), "Level_2_1");
    EXPECT_EQ(Levels().levelList.back()->Name(), "Level_3_10");
    EXPECT_EQ(Levels().levelBoostList.size(), Levels().levelList.size());
}

TEST_F(LevelManagerTest, LoadingALevelRemovesTheOldMapAndEveryPooledObjectWhateverTheyWereDoing)
{
    StartLevelBattle();
    FinishBanner();
    Spawn(std::string(PLAYER_FOLDER) + "BoneArcher", {2.0f, 0.0f}).ActiveMinion();
    Spawn(std::string(PLAYER_FOLDER) + "Bone", {-3.0f, 1.0f});
    Engine::SceneObject* idle =
        Core::ObjectPool::Instance()->GetObject(&Template("Prefabs/Effect/HitEffect"), true);
    Core::ObjectPool::Instance()->PushObject(idle);
    Engine::SceneObject& outsideTheMap = Engine::SceneObject::Create("OutsideTheMap");
    Engine::Tweens::Scale(outsideTheMap, 3.0f, 30.0f);
    // A few seconds of fighting: the map's guards, shots in the air, dying minions.
    RunSeconds(4.0);
    const Engine::Ref<Engine::SceneObject> oldMap(&Levels().levelNode->GetChild(0));
    // Everything the pool made, idle or in use, sits under its holders.
    std::vector<Engine::Ref<Engine::SceneObject>> pooled;
    Engine::SceneObject* pool = Engine::SceneObject::Find("ObjectPool", true);
    ASSERT_NE(pool, nullptr);
    for (const Engine::SceneObject* holder : pool->Children())
    {
        for (Engine::SceneObject* object : holder->Children())
        {
            pooled.emplace_back(object);
        }
    }
    ASSERT_GT(pooled.size(), 3u);
    Battle().ChangeCost(3);

    Levels().LoadLevel(3);

    EXPECT_FALSE(oldMap) << "the old map is gone at once";
    for (const auto& object : pooled)
    {
        EXPECT_FALSE(object) << "a pooled object outlived the level";
    }
    EXPECT_EQ(Levels().levelNode->ChildCount(), 1u);
    EXPECT_EQ(MapOnTheField(), "Level_1_4(Clone)");
    EXPECT_TRUE(Engine::FindObjectsOfType<Gameplay::GameplayBullet>().empty());
    EXPECT_FALSE(Engine::TweenManager::IsTweening(outsideTheMap)) << "every tween of the game stops";
    EXPECT_EQ(Battle().usedCost, 0);
}

TEST_F(LevelManagerTest, LevelIndexesBeyondTheListWrapAround)
{
    Levels().LoadLevel(Levels().LevelCount() + 2);
    EXPECT_EQ(MapOnTheField(), "Level_1_3(Clone)");
    Levels().LoadLevel(-1);
    EXPECT_EQ(MapOnTheField(), "Level_3_10(Clone)");
}

TEST_F(LevelManagerTest, WinningAnUnlockingLevelGivesItsMinionOnceAndDecksItWhileTheDeckHasRoom)
{
    const int32_t unlockingLevel = Levels().unlockMinionLevelIdxList.front();
    Engine::SceneObject* minion = Levels().MinionUnlockedBy(unlockingLevel);
    ASSERT_NE(minion, nullptr);
    const size_t owned = Game().unlockedCardList.size();
    const size_t deck = Game().deckList.size();
    ASSERT_LT(deck, LevelManager::MAX_DECK_SIZE);

    for (int win = 0; win < 2; ++win)
    {
        Levels().currentLevel = unlockingLevel;
        Battle().StartBattle(0);
        Battle().CheckWin();
    }

    EXPECT_EQ(Game().unlockedCardList.size(), owned + 1);
    EXPECT_EQ(Game().unlockedCardList.back().Get(), minion);
    EXPECT_EQ(Game().deckList.size(), deck + 1);
    EXPECT_EQ(Game().deckList.back().Get(), minion);
}

TEST_F(LevelManagerTest, AnUnlockWithAFullDeckOnlyJoinsTheOwnedMinions)
{
    Game().deckList.assign(LevelManager::MAX_DECK_SIZE, Game().deckList.front());
    auto& win = Engine::SceneObject::Create("WinPanel").AddComponent<UI::UIWinPanel>();
    Engine::SceneObject* minion = Levels().MinionUnlockedBy(Levels().unlockMinionLevelIdxList.back());

    win.SetNewContent(minion);

    EXPECT_EQ(Game().unlockedCardList.back().Get(), minion);
    EXPECT_EQ(Game().deckList.size(), LevelManager::MAX_DECK_SIZE);
}

TEST_F(LevelManagerTest, EveryMinionCanBeOwnedByWinningTheLevelsOnce)
{
    for (int32_t level = 0; level < Levels().LevelCount(); ++level)
    {
        LevelManager::UnlockMinion(Levels().MinionUnlockedBy(level));
    }

    EXPECT_EQ(Game().unlockedCardList.size(), Game().allCardList.size());
}

TEST_F(LevelManagerTest, WinningEveryLevelInTurnNeverMovesTheSavePointBackAndKeepsItAtAWorldStart)
{
    LevelManager& levels = Levels();
    std::vector<int32_t> savePoints;
    for (int32_t win = 0; win < 2 * levels.LevelCount(); ++win)
    {
        const int32_t before = levels.savePoint;
        levels.AdvanceAfterWin();
        EXPECT_GE(levels.savePoint, before);
        EXPECT_TRUE(levels.IsWorldStart(levels.savePoint)) << levels.savePoint;
        EXPECT_LE(levels.savePoint, levels.currentLevel);
        EXPECT_LT(levels.currentLevel, levels.LevelCount());
        savePoints.push_back(levels.savePoint);
    }
    EXPECT_EQ(savePoints.back(), levels.savePointLevelIdxList.back()) << "the last world is replayed";
}

} // namespace
} // namespace GameTests::LevelManagerTests
