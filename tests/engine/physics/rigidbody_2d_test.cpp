#include "tests/engine/physics/physics_test_world.h"

#include <gmock/gmock.h>

#include <cmath>

using Engine::RigidbodyType2D;
using Engine::SceneObject;
using Engine::Vector2;
using testing::ElementsAre;

namespace PhysicsTests
{
namespace
{

/// The launch velocity of a projectile of base speed `speed` aimed from `shooter` at `target`; the arc is
/// tuned by hand for a gravity of 10.
Vector2 LaunchVelocity(Vector2 shooter, Vector2 target, float speed)
{
    const float dx = target.x - shooter.x;
    const float dy = target.y - shooter.y;
    const float dist = std::sqrt(dx * dx + dy * dy);
    const float c = std::fabs(dx);
    float v = std::max(dy + dist * 0.8f + speed, 0.0f);
    const float t = dist / v;
    const float h = (dy + 5.0f * t * t) / t;
    float lift;
    if (dy > 0.0f)
    {
        lift = dy * 1.6f + h;
        if (dy > 0.5f && c < 2.3f)
        {
            const float k = 2.3f - c;
            lift += k * k * k;
            v = std::max(v - 0.8f * k, 0.0f);
            if (c < 1.2f)
            {
                lift += (1.2f - c) * 7.0f;
            }
        }
    }
    else
    {
        lift = dy * 0.5f + 0.4f + h;
        if (c < 3.0f)
        {
            v = std::max(v - 0.6f * (3.0f - c), 0.0f);
            if (c < 1.0f)
            {
                v -= 1.0f - c;
            }
        }
    }
    const float theta = std::atan2(lift, v);
    Vector2 velocity{v * std::cos(theta), v * std::sin(theta)};
    if (dx < 0.0f)
    {
        velocity.x = -velocity.x;
    }
    return velocity;
}

struct ShotCase
{
    const char* name;
    Vector2 target;
};

class ProjectileTest : public PhysicsTest, public testing::WithParamInterface<ShotCase>
{
};

TEST_P(ProjectileTest, FliesTheBallisticArcOfItsLaunchVelocity)
{
    const Vector2 shooter{0.0f, 0.0f};
    const Vector2 target = GetParam().target;
    SceneObject& arrow = MakeObject("Arrow", shooter, UNIT_LAYER, RigidbodyType2D::Dynamic);
    AddCircle(arrow, 0.1f, true);
    auto& body = BodyOf(arrow);
    body.SetGravityScale(1.0f);
    const Vector2 launch = LaunchVelocity(shooter, target, 5.0f);
    body.SetVelocity(launch);
    // The arc comes down through the target's height after this long, where the target's body waits.
    const float g = 10.0f;
    const float fall = (launch.y + std::sqrt(launch.y * launch.y - 2.0f * g * (target.y - shooter.y))) / g;
    const Vector2 landing{shooter.x + launch.x * fall, target.y};
    SceneObject& victim = MakeObject("Victim", landing, AREA_LAYER, std::nullopt);
    AddBox(victim, {0.3f, 0.3f}, true);
    Record(victim);

    // Stepping at 0.02 s sinks the arc below the exact one by g·dt·t/2 after t seconds, no more.
    Vector2 previous = shooter;
    Vector2 now = shooter;
    for (int steps = 1; !(previous.y >= target.y && now.y < target.y); ++steps)
    {
        ASSERT_LT(steps, 500);
        previous = now;
        RunSteps(1);
        now = arrow.GetTransform().Position();
        const float t = static_cast<float>(steps) * STEP;
        EXPECT_NEAR(now.x, shooter.x + launch.x * t, 1e-3f);
        EXPECT_NEAR(now.y, shooter.y + launch.y * t - 0.5f * g * t * t, 0.5f * g * STEP * t + 1e-3f);
    }
    EXPECT_THAT(TakeLog(), ElementsAre("Victim enter Arrow"));
}

INSTANTIATE_TEST_SUITE_P(Targets, ProjectileTest,
                         testing::Values(ShotCase{"Level", {5.0f, 0.0f}}, ShotCase{"Below", {4.0f, -1.5f}},
                                         ShotCase{"AboveLeft", {-3.0f, 1.0f}},
                                         ShotCase{"StraightUp", {0.0f, 1.0f}}),
                         [](const testing::TestParamInfo<ShotCase>& info) { return info.param.name; });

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
