#include "engine/core/layers.h"
#include "engine/core/time.h"
#include "engine/physics/physics_2d.h"
#include "tests/engine/physics/physics_fixture.h"

#include <gmock/gmock.h>

using Engine::Collider2D;
using Engine::RigidbodyType2D;
using Engine::SceneObject;
using Engine::Vector2;
using testing::ElementsAre;
using testing::IsEmpty;

namespace PhysicsTests
{
namespace
{

std::vector<std::string> Names(const std::vector<Collider2D*>& colliders)
{
    std::vector<std::string> names;
    for (const Collider2D* collider : colliders)
    {
        names.push_back(collider->GetSceneObject().Name());
    }
    return names;
}

TEST_F(PhysicsTest, CircleQueryFindsEveryEnabledColliderWhateverItsLayerInJoiningOrder)
{
    SceneObject& unit = MakeObject("Unit", {1.0f, 0.0f}, UNIT_LAYER, RigidbodyType2D::Dynamic);
    AddBox(unit, {0.5f, 0.5f}, false);
    SceneObject& ghostArea = MakeObject("GhostArea", {-1.2f, 0.0f}, GHOST_LAYER, std::nullopt);
    AddCircle(ghostArea, 0.5f, true);
    SceneObject& far = MakeObject("Far", {3.0f, 0.0f}, UNIT_LAYER, std::nullopt);
    AddCircle(far, 0.5f, false);
    SceneObject& disabled = MakeObject("Disabled", {0.0f, 0.0f}, UNIT_LAYER, std::nullopt);
    AddCircle(disabled, 0.5f, false).SetEnabled(false);
    SceneObject& inactive = MakeObject("Inactive", {0.0f, 0.0f}, UNIT_LAYER, std::nullopt);
    AddCircle(inactive, 0.5f, false);
    inactive.SetActive(false);
    // A unit circle scaled up reaches into the query from 2.2 away.
    SceneObject& scaled = MakeObject("Scaled", {0.0f, 2.2f}, WALL_LAYER, RigidbodyType2D::Kinematic);
    AddCircle(scaled, 0.5f, false);
    scaled.GetTransform().SetLocalScale(1.5f);

    EXPECT_THAT(Names(world.OverlapCircleAll({0.0f, 0.0f}, 1.5f)),
                ElementsAre("Unit", "GhostArea", "Scaled"));
}

TEST_F(PhysicsTest, PlacementTakesEffectAtOnceEvenWhileTimeStandsStill)
{
    SceneObject& unit = MakeObject("Unit", {0.0f, 0.0f}, UNIT_LAYER, RigidbodyType2D::Kinematic);
    AddBox(unit, {1.0f, 1.0f}, false);
    SceneObject& area = MakeObject("Area", {10.0f, 0.0f}, AREA_LAYER, std::nullopt);
    AddCircle(area, 1.0f, true);
    Record(area);
    RunSteps(1);
    Engine::Time::SetTimeScale(0.0f);
    BodyOf(unit).SetVelocity({3.0f, 0.0f});

    unit.GetTransform().SetPosition({10.0f, 0.0f});

    EXPECT_THAT(Names(world.OverlapCircleAll({10.0f, 0.0f}, 0.1f)), ElementsAre("Unit", "Area"));
    RunSteps(10);
    EXPECT_EQ(unit.GetTransform().Position(), (Vector2{10.0f, 0.0f}));
    EXPECT_THAT(TakeLog(), IsEmpty());

    Engine::Time::SetTimeScale(1.0f);
    RunSteps(2);
    EXPECT_THAT(TakeLog(), ElementsAre("Area enter Unit"));
    EXPECT_GT(unit.GetTransform().Position().x, 10.0f);
}

TEST_F(PhysicsTest, PointQueryOnLayersTakesTheFirstJoinedHit)
{
    SceneObject& wall = MakeObject("Wall", {0.0f, 0.0f}, WALL_LAYER, std::nullopt);
    AddBox(wall, {4.0f, 4.0f}, false);
    SceneObject& back = MakeObject("Back", {0.2f, 0.0f}, UNIT_LAYER, std::nullopt);
    AddCircle(back, 1.0f, true);
    SceneObject& front = MakeObject("Front", {-0.2f, 0.0f}, AREA_LAYER, std::nullopt);
    AddCircle(front, 1.0f, true);
    const uint32_t units = Engine::Layers::GetMask({"Unit", "Area"});

    EXPECT_EQ(world.OverlapPoint({0.0f, 0.0f}, units), back.GetComponent<Collider2D>());
    EXPECT_EQ(world.OverlapPoint({-1.1f, 0.0f}, units), front.GetComponent<Collider2D>());
    EXPECT_EQ(world.OverlapPoint({1.9f, 1.9f}, units), nullptr);
    EXPECT_EQ(world.OverlapPoint({1.9f, 1.9f}), wall.GetComponent<Collider2D>());
}

TEST_F(PhysicsTest, RayWithoutDirectionIsAPointTest)
{
    SceneObject& body = MakeObject("Body", {0.0f, 0.0f}, UNIT_LAYER, std::nullopt);
    AddCircle(body, 0.5f, true);

    // A tap: a ray of no direction and no end, on the layers of unit bodies.
    const auto hit =
        Engine::Physics2D::Raycast({0.1f, 0.1f}, Vector2::Zero(), std::numeric_limits<float>::infinity(),
                                   Engine::Layers::GetMask({"Unit"}));

    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, body.GetComponent<Collider2D>());
    EXPECT_EQ(hit->point, (Vector2{0.1f, 0.1f}));
    EXPECT_FALSE(world.Raycast({0.1f, 0.1f}, Vector2::Zero(), 5.0f, Engine::Layers::GetMask({"Wall"})));
}

TEST_F(PhysicsTest, RayMeetsTheNearestColliderOnItsLayers)
{
    SceneObject& near = MakeObject("Near", {3.0f, 0.0f}, AREA_LAYER, std::nullopt);
    AddCircle(near, 0.5f, true);
    SceneObject& nearer = MakeObject("Nearer", {2.0f, 0.0f}, GHOST_LAYER, std::nullopt);
    AddBox(nearer, {1.0f, 1.0f}, false);
    SceneObject& far = MakeObject("Far", {6.0f, 0.0f}, UNIT_LAYER, std::nullopt);
    AddBox(far, {1.0f, 1.0f}, false);

    const auto hit =
        world.Raycast({0.0f, 0.0f}, {2.0f, 0.0f}, 10.0f, Engine::Layers::GetMask({"Unit", "Area"}));

    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, near.GetComponent<Collider2D>());
    EXPECT_NEAR(hit->distance, 2.5f, 1e-5f);
    EXPECT_NEAR(hit->point.x, 2.5f, 1e-5f);
    EXPECT_EQ(hit->normal, (Vector2{-1.0f, 0.0f}));
    EXPECT_EQ(world.Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 2.0f, Engine::Layers::GetMask({"Unit", "Area"})),
              std::nullopt);
    EXPECT_EQ(world.Raycast({0.0f, 0.0f}, {1.0f, 0.0f})->collider, nearer.GetComponent<Collider2D>());
}

TEST_F(PhysicsTest, BoundsAreTheAuthoredShapeTimesScale)
{
    SceneObject& unit = MakeObject("Unit", {1.0f, 2.0f}, UNIT_LAYER, RigidbodyType2D::Dynamic);
    auto& box = AddBox(unit, {1.0f, 0.6f}, false);
    box.SetOffset({0.0f, 0.3f});
    unit.GetTransform().SetLocalScale(1.5f);
    SceneObject& ring = MakeObject("Ring", {0.0f, 0.0f}, DEFAULT_LAYER, std::nullopt);
    auto& circle = AddCircle(ring, 0.5f, true);
    ring.GetTransform().SetLocalScale(3.0f);
    RunSteps(1);

    EXPECT_NEAR(box.Bounds().Size().x, 1.5f, 1e-6f);
    EXPECT_NEAR(box.Bounds().Size().y, 0.9f, 1e-6f);
    EXPECT_NEAR(box.Bounds().Center().y, 2.45f, 1e-6f);
    EXPECT_NEAR(circle.Bounds().Size().x, 3.0f, 1e-6f);
}

} // namespace
} // namespace PhysicsTests
