#include "game/gameplay/round_spawn_behavior.h"
#include "tests/game/battle_fixture.h"

#include <string>
#include <vector>

namespace GameTests
{
namespace
{

using Gameplay::GameplayMinion;
using Gameplay::GameplayTower;
using Gameplay::RoundSpawnBehavior;

class RoundSpawnBehaviorTest : public BattleFixture
{
protected:
    void SetUp() override
    {
        StartBattleGame();
        barracks = &PlaceTower("Barracks", {4.0f, 0.0f});
        guards = barracks->GetSceneObject().GetComponentInChildren<RoundSpawnBehavior>();
        ASSERT_NE(guards, nullptr);
        ASSERT_EQ(guards->spawnList.size(), 3u);
    }

    std::vector<int32_t> GuardSlots() const
    {
        std::vector<int32_t> slots;
        for (const auto& guard : guards->minionList)
        {
            slots.push_back(guard->guardIdx);
        }
        return slots;
    }

    GameplayTower* barracks = nullptr;
    RoundSpawnBehavior* guards = nullptr;
};

TEST_F(RoundSpawnBehaviorTest, GuardsComeOutOfTheSpawnerAndWalkToTheirPosts)
{
    guards->RunRoundBehavior();

    ASSERT_EQ(GuardSlots(), (std::vector<int32_t>{0, 1, 2}));
    for (size_t i = 0; i < guards->minionList.size(); ++i)
    {
        const GameplayMinion& guard = *guards->minionList[i];
        EXPECT_FALSE(guard.isActive) << "the barracks sleeps";
        EXPECT_EQ(guard.guardPosition, guards->spawnPos[i]->GetTransform().Position());
    }
    RunSeconds(3.0);
    for (const auto& guard : guards->minionList)
    {
        EXPECT_LE(Engine::Vector2::Distance(guard->GetTransform().Position(), guard->guardPosition), 0.05f);
    }
}

TEST_F(RoundSpawnBehaviorTest, ANewRoundRefillsExactlyTheSlotsWhoseGuardsDiedInSlotOrder)
{
    guards->RunRoundBehavior();
    GameplayMinion& survivor = *guards->minionList[1];
    guards->minionList[2]->Die();
    guards->minionList[0]->Die();
    ASSERT_EQ(guards->DeadSlots(), (std::vector<int32_t>{2, 0}));

    guards->RunRoundBehavior();

    EXPECT_EQ(GuardSlots(), (std::vector<int32_t>{1, 0, 2}));
    EXPECT_EQ(guards->minionList[0].Get(), &survivor);
    EXPECT_TRUE(guards->DeadSlots().empty());
}

TEST_F(RoundSpawnBehaviorTest, AHitOnAGuardWakesItsTowerAndTurnsTheIdleGuardsOnTheAttacker)
{
    guards->RunRoundBehavior();
    GameplayMinion& bone = Spawn(std::string(PLAYER_FOLDER) + "Bone", {-6.0f, 0.0f});

    guards->minionList[1]->TakeDamage(5, &bone, false);

    EXPECT_TRUE(barracks->isActive);
    for (const auto& guard : guards->minionList)
    {
        EXPECT_TRUE(guard->isActive);
        EXPECT_EQ(guard->moveTarget.Get(), &bone);
    }
}

TEST_F(RoundSpawnBehaviorTest, GuardsOfAnAwakeTowerComeOutReady)
{
    barracks->ActiveTower();

    guards->RunRoundBehavior();

    for (const auto& guard : guards->minionList)
    {
        EXPECT_TRUE(guard->isActive);
    }
}

} // namespace
} // namespace GameTests
