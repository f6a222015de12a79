#include "runtime/random.h"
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

TEST_F(PhysicsTest, SimultaneousEntriesComeInJoiningOrder)
{
    for (const bool leftFirst : {true, false})
    {
        SceneObject& area = MakeObject("Area", {0.0f, 0.0f}, AREA_LAYER, std::nullopt);
        AddCircle(area, 1.0f, true);
        Record(area);
        std::vector<SceneObject*> units;
        for (const float x : leftFirst ? std::vector<float>{-2.0f, 2.0f} : std::vector<float>{2.0f, -2.0f})
        {
            SceneObject& unit =
                MakeObject(x < 0.0f ? "Left" : "Right", {x, 0.0f}, UNIT_LAYER, RigidbodyType2D::Kinematic);
            AddCircle(unit, 0.25f, false);
            BodyOf(unit).SetVelocity({x < 0.0f ? 2.0f : -2.0f, 0.0f});
            units.push_back(&unit);
        }

        RunSteps(30);

        EXPECT_THAT(TakeLog(), leftFirst ? ElementsAre("Area enter Left", "Area enter Right")
                                         : ElementsAre("Area enter Right", "Area enter Left"));
        Engine::DestroyImmediate(area);
        for (SceneObject* unit : units)
        {
            Engine::DestroyImmediate(*unit);
        }
    }
}

/// A small battle: kinematic units with sight areas criss-cross a field from random places; every report
/// is logged with the step it came in.
std::vector<std::string> RunSkirmish(uint64_t seed)
{
    Engine::HeadlessPlatform platform(Engine::HeadlessOptions{0.02, seed});
    Engine::PhysicsWorld world(TestSettings());
    std::vector<std::string> log;
    Runtime::Random& random = Runtime::GameRandom();
    std::vector<Engine::Rigidbody2D*> bodies;
    for (int i = 0; i < 40; ++i)
    {
        SceneObject& unit = SceneObject::Create("Unit" + std::to_string(i));
        unit.SetLayer(UNIT_LAYER);
        unit.GetTransform().SetPosition({random.Range(-10.0f, 10.0f), random.Range(-3.0f, 3.0f)});
        auto& body = unit.AddComponent<Engine::Rigidbody2D>();
        body.SetBodyType(RigidbodyType2D::Kinematic);
        body.SetVelocity({random.Range(-3.0f, 3.0f), random.Range(-1.0f, 1.0f)});
        bodies.push_back(&body);
        unit.AddComponent<Engine::CircleCollider2D>().SetRadius(0.3f);
        SceneObject& sight = SceneObject::Create("Sight" + std::to_string(i), &unit);
        sight.SetLayer(AREA_LAYER);
        auto& area = sight.AddComponent<Engine::CircleCollider2D>();
        area.SetRadius(1.5f);
        area.SetIsTrigger(true);
        sight.AddComponent<TriggerRecorder>().log = &log;
    }
    for (int step = 0; step < 200; ++step)
    {
        const size_t before = log.size();
        platform.RunFrames(1);
        for (size_t i = before; i < log.size(); ++i)
        {
            log[i] = std::to_string(step) + ": " + log[i];
        }
        // Some units turn back now and then, from the same random source.
        bodies[static_cast<size_t>(random.Range(0, 40))]->SetVelocity({random.Range(-3.0f, 3.0f), 0.0f});
    }
    return log;
}

TEST(TriggerOrderTest, SameSeedGivesTheSameReportsInTheSameOrder)
{
    const std::vector<std::string> first = RunSkirmish(7);
    const std::vector<std::string> second = RunSkirmish(7);

    EXPECT_GT(first.size(), 50u);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, RunSkirmish(8));
}

} // namespace
} // namespace PhysicsTests
