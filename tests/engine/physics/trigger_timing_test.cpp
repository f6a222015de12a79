#include "tests/engine/physics/physics_fixture.h"

#include <gmock/gmock.h>

using Engine::RigidbodyType2D;
using Engine::SceneObject;
using Engine::Shape2D;
using Engine::Vector2;

namespace PhysicsTests
{
namespace
{

/// A unit crossing an area at some speed and angle.
struct PassCase
{
    const char* name;
    float speed;
    Vector2 direction;
    bool boxes;
};

class PassTest : public PhysicsTest, public testing::WithParamInterface<PassCase>
{
};

TEST_P(PassTest, EnterAndExitComeInTheStepsTheShapesStartAndStopOverlapping)
{
    const PassCase& pass = GetParam();
    SceneObject& area = MakeObject("Area", {0.0f, 0.0f}, AREA_LAYER, std::nullopt);
    Engine::Collider2D& areaShape = pass.boxes
                                        ? static_cast<Engine::Collider2D&>(AddBox(area, {2.0f, 1.0f}, true))
                                        : AddCircle(area, 1.0f, true);
    Record(area);
    const Vector2 direction = pass.direction.Normalized();
    SceneObject& unit = MakeObject("Unit", direction * -1.6f, UNIT_LAYER, RigidbodyType2D::Kinematic);
    Engine::Collider2D& unitShape = pass.boxes
                                        ? static_cast<Engine::Collider2D&>(AddBox(unit, {0.4f, 0.4f}, false))
                                        : AddCircle(unit, 0.25f, false);
    BodyOf(unit).SetVelocity(direction * pass.speed);

    // From 1.6 before the area's centre to 1.6 past it.
    const int steps = static_cast<int>(3.2f / (pass.speed * STEP)) + 2;
    std::vector<std::string> expected;
    std::vector<std::string> reported;
    bool overlapping = false;
    for (int step = 1; step <= steps; ++step)
    {
        RunSteps(1);
        const bool now = Shape2D::Overlap(areaShape.WorldShape(), unitShape.WorldShape());
        if (now != overlapping)
        {
            expected.push_back(std::to_string(step) + (now ? " Area enter Unit" : " Area exit Unit"));
            overlapping = now;
        }
        for (const std::string& line : TakeLog())
        {
            reported.push_back(std::to_string(step) + " " + line);
        }
    }

    EXPECT_EQ(expected.size(), 2u);
    EXPECT_EQ(reported, expected);
}

INSTANTIATE_TEST_SUITE_P(Speeds, PassTest,
                         testing::Values(PassCase{"CreepingCircles", 0.2f, {1.0f, 0.0f}, false},
                                         PassCase{"WalkingCirclesAtAnAngle", 2.0f, {1.0f, 0.7f}, false},
                                         PassCase{"FlyingCircles", 15.0f, {0.3f, -1.0f}, false},
                                         PassCase{"CreepingBoxesAtAnAngle", 0.3f, {1.0f, 0.4f}, true},
                                         PassCase{"RunningBoxes", 6.0f, {-1.0f, -0.2f}, true}),
                         [](const testing::TestParamInfo<PassCase>& info) { return info.param.name; });

} // namespace
} // namespace PhysicsTests
