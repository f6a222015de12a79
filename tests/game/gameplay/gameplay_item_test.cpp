#include "engine/core/scene.h"
#include "game/gameplay/gameplay_item.h"
#include "tests/game/battle_fixture.h"

namespace GameTests
{
namespace
{

using Gameplay::GameplayItem;

class GameplayItemTest : public BattleFixture
{
protected:
    void SetUp() override
    {
        StartBattleGame();
        goldBefore = Game().currencyGold;
    }

    int32_t GoldGained() const { return Game().currencyGold - goldBefore; }
    static size_t PickUpsOnTheField() { return Engine::FindObjectsOfType<GameplayItem>().size(); }

    int32_t goldBefore = 0;
};

TEST_F(GameplayItemTest, GoldIsReleasedInTheFewestPilesAndEachPileFliesHomeAndPaysOnce)
{
    Gameplay::ReleaseGold({3.0f, 0.0f}, 137);

    EXPECT_EQ(PickUpsOnTheField(), 6u) << "100, 25, 5, 5, 1, 1";
    RunSeconds(1.0);
    EXPECT_EQ(GoldGained(), 0) << "still hanging in the air";
    RunSeconds(1.2);

    EXPECT_EQ(GoldGained(), 137);
    EXPECT_EQ(PickUpsOnTheField(), 0u);
}

TEST_F(GameplayItemTest, APickUpStillInFlightWhenTheBattleEndsPaysThenAndNeverAgain)
{
    Gameplay::ReleaseGold({3.0f, 0.0f}, 25);
    RunSeconds(1.2);

    Core::BattleManager::GetAllGoldOnTheMap();
    EXPECT_EQ(GoldGained(), 25);
    // The next pick-up is the same object from the pool: the old flight must not pay for it.
    Gameplay::ReleaseGold({3.0f, 0.0f}, 25);
    RunSeconds(0.8);

    EXPECT_EQ(GoldGained(), 25);
    RunSeconds(1.5);
    EXPECT_EQ(GoldGained(), 50);
}

} // namespace
} // namespace GameTests
