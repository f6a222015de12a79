#include "game/gameplay/gameplay_bullet.h"
#include "tests/engine/physics/physics_fixture.h"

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

// A projectile launched by the game's hand-tuned arc, flown by the real physics: it follows the
// ballistic path of its launch velocity and comes down where that path says.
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
    const Vector2 launch = Gameplay::GameplayBullet::LaunchVelocity(5.0f, target, shooter);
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

} // namespace
} // namespace PhysicsTests
