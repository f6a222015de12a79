#include "game/gameplay/gameplay_human.h"
#include "game/gameplay/gameplay_level.h"
#include "tests/game/battle_fixture.h"

#include <vector>

namespace GameTests
{
namespace
{

using Gameplay::GameplayHuman;

class GameplayLevelTest : public BattleFixture
{
protected:
    void SetUp() override
    {
        StartBattleGame();
        map = Levels().levelNode->GetChild(0).GetComponent<Gameplay::GameplayLevel>();
        ASSERT_NE(map, nullptr);
        humans = map->GetComponentsInChildren<GameplayHuman>();
        ASSERT_FALSE(humans.empty());
    }

    Gameplay::GameplayLevel* map = nullptr;
    std::vector<GameplayHuman*> humans;
};

TEST_F(GameplayLevelTest, TheMapsHumansStandStillUntilItsFirstRoundOpensThenJumpIn)
{
    const Engine::Vector2 placed = humans.front()->GetTransform().Position();
    RunSeconds(3.0);
    EXPECT_EQ(humans.front()->GetTransform().Position(), placed);

    Battle().StartBattle(0);
    platform->RunFrames(2);
    EXPECT_FALSE(map->HumansReleased()) << "not while the banner stands";
    FinishBanner();

    EXPECT_TRUE(map->HumansReleased());
    for (const GameplayHuman* human : humans)
    {
        EXPECT_TRUE(human->isFreeze) << "jumping in";
    }
}

} // namespace
} // namespace GameTests
