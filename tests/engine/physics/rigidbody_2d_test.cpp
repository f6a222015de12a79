#include "tests/engine/physics/physics_fixture.h"

#include <gmock/gmock.h>

using Engine::RigidbodyType2D;
using Engine::SceneObject;
using Engine::Vector2;
using testing::ElementsAre;

namespace PhysicsTests
{
namespace
{

TEST_F(PhysicsTest, VelocityMovesTheObjectWithoutGravityAtScaleZero)
{
    SceneObject& walker = MakeObject("Walker", {0.0f, 0.0f}, UNIT_LAYER, RigidbodyType2D::Dynamic);
    AddBox(walker, {0.5f, 0.5f}, false);

    for (int step = 0; step < 50; ++step)
    {
        BodyOf(walker).SetVelocity({2.0f, -1.0f});
        RunSteps(1);
    }

    EXPECT_NEAR(walker.GetTransform().Position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(walker.GetTransform().Position().y, -1.0f, 1e-4f);
    EXPECT_EQ(BodyOf(walker).Velocity(), (Vector2{2.0f, -1.0f}));
}

TEST_F(PhysicsTest, SolidsPushOnlyWhenTheirLayersTouch)
{
    SceneObject& wall = MakeObject("Wall", {2.0f, 0.0f}, WALL_LAYER, std::nullopt);
    AddBox(wall, {1.0f, 4.0f}, false);
    SceneObject& unit = MakeObject("Unit", {0.0f, 0.0f}, UNIT_LAYER, RigidbodyType2D::Dynamic);
    AddBox(unit, {0.5f, 0.5f}, false);
    SceneObject& ghost = MakeObject("Ghost", {0.0f, 1.0f}, GHOST_LAYER, RigidbodyType2D::Dynamic);
    AddBox(ghost, {0.5f, 0.5f}, false);

    for (int step = 0; step < 100; ++step)
    {
        BodyOf(unit).SetVelocity({3.0f, 0.0f});
        BodyOf(ghost).SetVelocity({3.0f, 0.0f});
        RunSteps(1);
    }

    EXPECT_LT(unit.GetTransform().Position().x, 1.3f);
    EXPECT_GT(ghost.GetTransform().Position().x, 5.0f);
}

TEST_F(PhysicsTest, CopiedTemplateBodyJoinsWithItsSettings)
{
    SceneObject& prototype = SceneObject::CreateTemplate("Minion");
    prototype.SetLayer(UNIT_LAYER);
    auto& body = prototype.AddComponent<Engine::Rigidbody2D>();
    body.SetBodyType(RigidbodyType2D::Kinematic);
    body.SetVelocity({1.0f, 0.0f});
    AddBox(prototype, {0.5f, 0.5f}, false);
    EXPECT_EQ(world.BodyCount(), 0u);

    SceneObject& copy = SceneObject::Instantiate(prototype, {3.0f, 0.0f}, 0.0f);
    RunSteps(50);

    EXPECT_EQ(world.BodyCount(), 1u);
    EXPECT_EQ(BodyOf(copy).BodyType(), RigidbodyType2D::Kinematic);
    EXPECT_NEAR(copy.GetTransform().Position().x, 4.0f, 1e-4f);
}

} // namespace
} // namespace PhysicsTests
