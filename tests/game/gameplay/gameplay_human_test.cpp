#include "engine/core/scene.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/gameplay/gameplay_human.h"
#include "game/gameplay/map_bounds.h"
#include "tests/game/battle_fixture.h"

#include <string>

namespace GameTests
{
namespace
{

using Gameplay::GameplayHuman;
using Gameplay::GameplayMinion;

class GameplayHumanTest : public BattleFixture
{
protected:
    static constexpr float LEFT_EDGE = -4.0f;

    void SetUp() override
    {
        StartBattleGame();
        Engine::SceneObject& edge = Engine::SceneObject::Create("LeftBound");
        edge.SetLayer("MapBound");
        edge.GetTransform().SetPosition({LEFT_EDGE, 0.0f});
        auto& box = edge.AddComponent<Engine::BoxCollider2D>();
        box.SetIsTrigger(true);
        box.SetSize({1.0f, 10.0f});
        edge.AddComponent<Gameplay::MapBounds>();
    }

    /// A human standing where the level placed it.
    static GameplayHuman& Human(Engine::Vector2 at)
    {
        Engine::SceneObject& copy =
            Engine::SceneObject::Instantiate(Template("Prefabs/World/Human/Villager"));
        copy.GetTransform().SetPosition(at);
        return *copy.GetComponent<GameplayHuman>();
    }

    /// A marching Bone on the row of `at`.
    static GameplayMinion& Carrier(Engine::Vector2 at)
    {
        GameplayMinion& bone = Spawn(std::string(PLAYER_FOLDER) + "Bone", at);
        bone.ActiveMinion();
        return bone;
    }

    static void SetPrison(int32_t held, int32_t capacity)
    {
        Game().currencyHuman = held;
        Game().currencyMaxHuman = capacity;
    }
};

TEST_F(GameplayHumanTest, AHumanCarriedToTheLeftEdgeJoinsThePrison)
{
    SetPrison(3, 10);
    const Engine::Ref<GameplayHuman> human = &Human({0.0f, 0.0f});
    GameplayMinion& bone = Carrier({-1.5f, 0.0f});

    ASSERT_TRUE(RunUntil([&] { return bone.isReturning; }, 3.0));
    EXPECT_TRUE(human->isPickedUp);
    EXPECT_EQ(human->GetSceneObject().Parent(), bone.pickUpHumanNode.Get());
    RunSeconds(1.0);
    EXPECT_EQ(human->GetTransform().LocalPosition(), Engine::Vector2::Zero()) << "no more running";
    EXPECT_LT(bone.GetTransform().Position().x, -1.0f) << "on the way home";

    ASSERT_TRUE(RunUntil([&] { return bone.isDead; }, 6.0));
    platform->RunFrames(1);

    EXPECT_EQ(Game().currencyHuman, 4);
    EXPECT_FALSE(human);
}

TEST_F(GameplayHumanTest, AFullPrisonLeavesHumansAlone)
{
    SetPrison(10, 10);
    GameplayHuman& human = Human({0.0f, 0.0f});
    GameplayMinion& bone = Carrier({-1.5f, 0.0f});

    RunSeconds(3.0);

    EXPECT_FALSE(human.isPickedUp);
    EXPECT_FALSE(bone.isReturning);
    EXPECT_GT(bone.GetTransform().Position().x, 0.5f) << "marched on";
}

TEST_F(GameplayHumanTest, TwoCarriersMayFillTheLastPlaceTwice)
{
    SetPrison(9, 10);
    Human({0.0f, 0.0f});
    Human({0.0f, 2.0f});
    GameplayMinion& lower = Carrier({-1.5f, 0.0f});
    GameplayMinion& upper = Carrier({-1.5f, 2.0f});

    ASSERT_TRUE(RunUntil([&] { return lower.isDead && upper.isDead; }, 10.0));

    EXPECT_EQ(Game().currencyHuman, 11);
}

TEST_F(GameplayHumanTest, ADoubledMinionNeverGrabsAHuman)
{
    SetPrison(0, 10);
    GameplayHuman& human = Human({0.0f, 0.0f});
    GameplayMinion& bone = Carrier({-1.5f, 0.0f});
    bone.Double();

    RunSeconds(3.0);

    EXPECT_FALSE(human.isPickedUp);
    EXPECT_FALSE(bone.isReturning);
}

TEST_F(GameplayHumanTest, AfterItsJumpInAHumanRunsAboutAndCannotBeGrabbedInTheAir)
{
    GameplayHuman& human = Human({0.0f, 0.0f});

    human.DoJumpAnim();
    EXPECT_TRUE(human.isFreeze);
    EXPECT_FALSE(human.pickCollider->Enabled());
    RunSeconds(0.6);
    EXPECT_FALSE(human.isFreeze);
    EXPECT_TRUE(human.pickCollider->Enabled());
    EXPECT_LE(std::abs(human.GetTransform().Position().x), 0.65f);
    EXPECT_LE(std::abs(human.GetTransform().Position().y), 0.5f);
    const Engine::Vector2 landed = human.GetTransform().Position();

    RunSeconds(4.0);

    EXPECT_NE(human.GetTransform().Position(), landed);
}

} // namespace
} // namespace GameTests
