#include "engine/core/scene.h"
#include "engine/physics/physics_settings.h"
#include "tests/engine/physics/physics_fixture.h"

#include <gmock/gmock.h>

#include <memory>

using Engine::RigidbodyType2D;
using Engine::SceneObject;
using Engine::Vector2;
using testing::ElementsAre;
using testing::IsEmpty;

namespace PhysicsTests
{
namespace
{

/// An area and a visitor crossing it from left to right, each with or without a body of some type.
struct CrossingCase
{
    const char* name;
    std::optional<RigidbodyType2D> area;
    std::optional<RigidbodyType2D> visitor;
    bool reports;
};

class CrossingTest : public PhysicsTest, public testing::WithParamInterface<CrossingCase>
{
};

TEST_P(CrossingTest, ReportsEnterAndExitToBothWhenABodyMoves)
{
    const CrossingCase& crossing = GetParam();
    SceneObject& area = MakeObject("Area", {0.0f, 0.0f}, AREA_LAYER, crossing.area);
    AddCircle(area, 1.0f, true);
    Record(area);
    SceneObject& visitor = MakeObject("Visitor", {-3.0f, 0.0f}, UNIT_LAYER, crossing.visitor);
    AddBox(visitor, {0.5f, 0.5f}, false);
    Record(visitor);

    // 5 units per second for 1.2 s: from x = -3 to x = 3, through the area.
    for (int step = 0; step < 60; ++step)
    {
        if (crossing.visitor)
        {
            BodyOf(visitor).SetVelocity({5.0f, 0.0f});
        }
        else
        {
            visitor.GetTransform().Translate({5.0f * STEP, 0.0f});
        }
        RunSteps(1);
    }

    if (crossing.reports)
    {
        EXPECT_THAT(TakeLog(), ElementsAre("Area enter Visitor", "Visitor enter Area", "Area exit Visitor",
                                           "Visitor exit Area"));
    }
    else
    {
        EXPECT_THAT(TakeLog(), IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    BodyTypes, CrossingTest,
    testing::Values(
        CrossingCase{"KinematicAreaKinematicVisitor", RigidbodyType2D::Kinematic, RigidbodyType2D::Kinematic,
                     true},
        CrossingCase{"StaticAreaKinematicVisitor", std::nullopt, RigidbodyType2D::Kinematic, true},
        CrossingCase{"StaticBodyAreaKinematicVisitor", RigidbodyType2D::Static, RigidbodyType2D::Kinematic,
                     true},
        CrossingCase{"StaticAreaDynamicVisitor", std::nullopt, RigidbodyType2D::Dynamic, true},
        CrossingCase{"KinematicAreaPlacedStaticVisitor", RigidbodyType2D::Kinematic, std::nullopt, true},
        CrossingCase{"NoBodies", std::nullopt, std::nullopt, false},
        CrossingCase{"StaticBodyAndNoBody", RigidbodyType2D::Static, std::nullopt, false}),
    [](const testing::TestParamInfo<CrossingCase>& info) { return info.param.name; });

TEST_F(PhysicsTest, LayersThatDoNotTouchReportNothing)
{
    SceneObject& area = MakeObject("Area", {0.0f, 0.0f}, AREA_LAYER, RigidbodyType2D::Kinematic);
    AddCircle(area, 1.0f, true);
    Record(area);
    SceneObject& ghost = MakeObject("Ghost", {0.0f, 0.0f}, GHOST_LAYER, RigidbodyType2D::Kinematic);
    AddCircle(ghost, 1.0f, true);
    Record(ghost);
    SceneObject& otherArea = MakeObject("OtherArea", {0.5f, 0.0f}, AREA_LAYER, RigidbodyType2D::Kinematic);
    AddCircle(otherArea, 1.0f, true);

    RunSteps(3);

    EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(PhysicsTest, CollidersOfOneBodyNeverReportToEachOther)
{
    SceneObject& unit = MakeObject("Unit", {0.0f, 0.0f}, UNIT_LAYER, RigidbodyType2D::Kinematic);
    AddBox(unit, {1.0f, 1.0f}, false);
    Record(unit);
    SceneObject& sight = MakeObject("Sight", {0.0f, 0.0f}, AREA_LAYER, std::nullopt, &unit);
    AddCircle(sight, 2.0f, true);
    Record(sight);

    RunSteps(3);

    EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(PhysicsTest, SwitchingBodyTypeWhileOverlappingReportsNoExit)
{
    SceneObject& area = MakeObject("Area", {0.0f, 0.0f}, AREA_LAYER, std::nullopt);
    AddCircle(area, 2.0f, true);
    Record(area);
    SceneObject& unit = MakeObject("Unit", {0.0f, 0.0f}, UNIT_LAYER, RigidbodyType2D::Dynamic);
    AddBox(unit, {0.5f, 0.5f}, false);
    RunSteps(1);
    ASSERT_THAT(TakeLog(), ElementsAre("Area enter Unit"));

    for (int round = 0; round < 4; ++round)
    {
        BodyOf(unit).SetBodyType(round % 2 == 0 ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
        RunSteps(2);
    }
    EXPECT_THAT(TakeLog(), IsEmpty());

    unit.GetTransform().SetPosition({5.0f, 0.0f});
    RunSteps(1);
    EXPECT_THAT(TakeLog(), ElementsAre("Area exit Unit"));
}

TEST_F(PhysicsTest, ColliderResizedEveryStepInsideAnAreaReportsOneEnter)
{
    SceneObject& area = MakeObject("Area", {0.0f, 0.0f}, AREA_LAYER, std::nullopt);
    AddCircle(area, 3.0f, true);
    Record(area);
    SceneObject& unit = MakeObject("Unit", {0.0f, 0.0f}, UNIT_LAYER, RigidbodyType2D::Kinematic);
    auto& box = AddBox(unit, {1.0f, 1.0f}, false);

    // Shrinks the way a fighting unit's collider does, the offset following half the size.
    for (int step = 0; step < 25; ++step)
    {
        const float size = 1.0f - 0.9f * static_cast<float>(step) / 24.0f;
        box.SetSize({size, size});
        box.SetOffset({size * 0.5f, size * 0.5f});
        RunSteps(1);
        BodyOf(unit).SetBodyType(step == 24 ? RigidbodyType2D::Dynamic : RigidbodyType2D::Kinematic);
    }
    RunSteps(1);

    EXPECT_THAT(TakeLog(), ElementsAre("Area enter Unit"));
}

TEST_F(PhysicsTest, DisablingDeactivatingOrDestroyingReportsExitToTheOtherParty)
{
    const std::function<void(SceneObject&, Engine::Collider2D&)> endings[] = {
        [](SceneObject&, Engine::Collider2D& collider) { collider.SetEnabled(false); },
        [](SceneObject& object, Engine::Collider2D&) { object.SetActive(false); },
        [](SceneObject& object, Engine::Collider2D&) { Engine::DestroyImmediate(object); },
    };
    SceneObject& area = MakeObject("Area", {0.0f, 0.0f}, AREA_LAYER, std::nullopt);
    AddCircle(area, 2.0f, true);
    Record(area);
    for (const auto& end : endings)
    {
        SceneObject& unit = MakeObject("Unit", {0.0f, 0.0f}, UNIT_LAYER, RigidbodyType2D::Kinematic);
        const Engine::Ref<SceneObject> handle(unit);
        auto& collider = AddBox(unit, {0.5f, 0.5f}, false);
        Record(unit);
        RunSteps(1);
        ASSERT_THAT(TakeLog(), ElementsAre("Area enter Unit", "Unit enter Area"));

        end(unit, collider);

        EXPECT_THAT(TakeLog(), ElementsAre("Area exit Unit"));
        RunSteps(1);
        EXPECT_THAT(TakeLog(), IsEmpty());
        Engine::DestroyImmediate(handle.Get());
    }
}

TEST_F(PhysicsTest, ReactivatedObjectEntersAgain)
{
    SceneObject& area = MakeObject("Area", {0.0f, 0.0f}, AREA_LAYER, std::nullopt);
    AddCircle(area, 2.0f, true);
    Record(area);
    SceneObject& unit = MakeObject("Unit", {0.0f, 0.0f}, UNIT_LAYER, RigidbodyType2D::Kinematic);
    AddBox(unit, {0.5f, 0.5f}, false);
    RunSteps(1);

    unit.SetActive(false);
    unit.SetActive(true);
    RunSteps(1);

    EXPECT_THAT(TakeLog(), ElementsAre("Area enter Unit", "Area exit Unit", "Area enter Unit"));
}

TEST_F(PhysicsTest, HandlerMayPoolTheOtherObjectDuringDelivery)
{
    SceneObject& area = MakeObject("Area", {0.0f, 0.0f}, AREA_LAYER, std::nullopt);
    AddCircle(area, 2.0f, true);
    Record(area).onEnter = [](TriggerRecorder&, Engine::Collider2D& other)
    { other.GetSceneObject().SetActive(false); };
    SceneObject& first = MakeObject("First", {0.5f, 0.0f}, UNIT_LAYER, RigidbodyType2D::Kinematic);
    AddBox(first, {0.5f, 0.5f}, false);
    Record(first);
    SceneObject& second = MakeObject("Second", {-0.5f, 0.0f}, UNIT_LAYER, RigidbodyType2D::Kinematic);
    AddBox(second, {0.5f, 0.5f}, false);
    Record(second);

    RunSteps(1);

    // Each unit is pooled by the area's handler before it hears of the area, and leaves at once.
    EXPECT_THAT(TakeLog(),
                ElementsAre("Area enter First", "Area exit First", "Area enter Second", "Area exit Second"));

    first.SetActive(true);
    RunSteps(1);
    EXPECT_THAT(TakeLog(), ElementsAre("Area enter First", "Area exit First"));
}

TEST_F(PhysicsTest, HandlerMayDestroyEitherPartyDuringDelivery)
{
    SceneObject& area = MakeObject("Area", {0.0f, 0.0f}, AREA_LAYER, std::nullopt);
    AddCircle(area, 2.0f, true);
    Record(area).onEnter = [](TriggerRecorder&, Engine::Collider2D& other)
    {
        if (other.GetSceneObject().Name() == "Bomb")
        {
            Engine::DestroyImmediate(other.GetSceneObject());
        }
    };
    SceneObject& bomb = MakeObject("Bomb", {0.0f, 0.0f}, UNIT_LAYER, RigidbodyType2D::Kinematic);
    AddBox(bomb, {0.5f, 0.5f}, false);
    Record(bomb);
    SceneObject& projectile = MakeObject("Projectile", {0.2f, 0.0f}, UNIT_LAYER, RigidbodyType2D::Dynamic);
    AddCircle(projectile, 0.2f, true);
    Record(projectile).onEnter = [](TriggerRecorder& self, Engine::Collider2D&)
    { Engine::DestroyImmediate(self.GetSceneObject()); };

    RunSteps(2);

    EXPECT_THAT(TakeLog(), ElementsAre("Area enter Bomb", "Area exit Bomb", "Area enter Projectile",
                                       "Projectile enter Area", "Area exit Projectile"));
    EXPECT_EQ(world.ColliderCount(), 1u);
}

TEST_F(PhysicsTest, HandlerMayRetypeAndReparentDuringDelivery)
{
    SceneObject& area = MakeObject("Area", {0.0f, 0.0f}, AREA_LAYER, RigidbodyType2D::Kinematic);
    AddCircle(area, 2.0f, true);
    SceneObject& holder = MakeObject("Holder", {0.0f, 0.0f}, DEFAULT_LAYER, std::nullopt);
    Record(area).onEnter = [&holder](TriggerRecorder&, Engine::Collider2D& other)
    {
        other.AttachedRigidbody()->SetBodyType(RigidbodyType2D::Kinematic);
        other.GetSceneObject().SetParent(&holder);
    };
    SceneObject& unit = MakeObject("Unit", {0.5f, 0.0f}, UNIT_LAYER, RigidbodyType2D::Dynamic);
    AddBox(unit, {0.5f, 0.5f}, false);
    Record(unit);

    RunSteps(3);

    EXPECT_THAT(TakeLog(), ElementsAre("Area enter Unit", "Unit enter Area"));
    EXPECT_EQ(unit.Parent(), &holder);
}

TEST_F(PhysicsTest, BodyThatStopsSimulatingLeavesAndRidesWithItsNewParent)
{
    SceneObject& area = MakeObject("PickUp", {0.0f, 0.0f}, AREA_LAYER, RigidbodyType2D::Kinematic);
    AddCircle(area, 1.0f, true);
    SceneObject& human = MakeObject("Human", {0.5f, 0.0f}, UNIT_LAYER, RigidbodyType2D::Dynamic);
    AddCircle(human, 0.3f, true);
    Record(area).onEnter = [&area](TriggerRecorder&, Engine::Collider2D& other)
    {
        SceneObject& grabbed = other.BodyObject();
        grabbed.GetComponent<Engine::Rigidbody2D>()->SetSimulated(false);
        grabbed.SetParent(&area, false);
        grabbed.GetTransform().SetLocalPosition({0.0f, 1.0f});
    };

    RunSteps(1);
    BodyOf(area).SetVelocity({-2.0f, 0.0f});
    RunSteps(50);

    EXPECT_THAT(TakeLog(), ElementsAre("PickUp enter Human", "PickUp exit Human"));
    EXPECT_NEAR(human.GetTransform().Position().x, -2.0f, 1e-3f);
    EXPECT_NEAR(human.GetTransform().Position().y, 1.0f, 1e-5f);
    EXPECT_THAT(world.OverlapCircleAll(human.GetTransform().Position(), 0.1f),
                testing::Not(testing::Contains(human.GetComponent<Engine::Collider2D>())));
}

TEST_F(PhysicsTest, CarrierWithItsOwnColliderOffReachesTheBoundThroughItsBodyCollider)
{
    SceneObject& bound = MakeObject("Bound", {-5.0f, 0.0f}, AREA_LAYER, std::nullopt);
    AddBox(bound, {1.0f, 20.0f}, true);
    Engine::SceneObject* reached = nullptr;
    Record(bound).onEnter = [&reached](TriggerRecorder&, Engine::Collider2D& other)
    { reached = &other.BodyObject(); };
    SceneObject& carrier = MakeObject("Carrier", {0.0f, 0.0f}, UNIT_LAYER, RigidbodyType2D::Kinematic);
    AddBox(carrier, {1.0f, 1.0f}, false).SetEnabled(false);
    SceneObject& body = MakeObject("Body", {0.0f, 0.3f}, UNIT_LAYER, std::nullopt, &carrier);
    AddCircle(body, 0.3f, true);

    for (int step = 0; step < 60 && reached == nullptr; ++step)
    {
        BodyOf(carrier).SetVelocity({-5.0f, 0.0f});
        RunSteps(1);
    }

    EXPECT_EQ(reached, &carrier);
    EXPECT_THAT(TakeLog(), ElementsAre("Bound enter Body"));
}

TEST_F(PhysicsTest, LayerSetAfterTheColliderJoinedCounts)
{
    SceneObject& area = MakeObject("Area", {0.0f, 0.0f}, AREA_LAYER, std::nullopt);
    AddCircle(area, 1.0f, true);
    Record(area);
    SceneObject& unit = MakeObject("Unit", {0.0f, 0.0f}, GHOST_LAYER, RigidbodyType2D::Kinematic);
    AddBox(unit, {0.5f, 0.5f}, false);
    RunSteps(1);
    ASSERT_THAT(TakeLog(), IsEmpty());

    unit.SetLayer(UNIT_LAYER);
    RunSteps(1);
    EXPECT_THAT(TakeLog(), ElementsAre("Area enter Unit"));

    unit.SetLayer(GHOST_LAYER);
    RunSteps(1);
    EXPECT_THAT(TakeLog(), ElementsAre("Area exit Unit"));
}

TEST_F(PhysicsTest, ColliderMovedUnderAnotherBodyMovesWithItAndStopsMeetingIt)
{
    SceneObject& carrier = MakeObject("Carrier", {0.0f, 0.0f}, UNIT_LAYER, RigidbodyType2D::Kinematic);
    AddCircle(carrier, 1.0f, true);
    Record(carrier);
    SceneObject& walker = MakeObject("Walker", {0.5f, 0.0f}, UNIT_LAYER, RigidbodyType2D::Kinematic);
    SceneObject& load = MakeObject("Load", {0.5f, 0.0f}, UNIT_LAYER, std::nullopt, &walker);
    auto& loadShape = AddBox(load, {0.2f, 0.2f}, false);
    RunSteps(1);
    ASSERT_THAT(TakeLog(), ElementsAre("Carrier enter Load"));
    ASSERT_EQ(&loadShape.BodyObject(), &walker);

    load.SetParent(&carrier);
    BodyOf(carrier).SetVelocity({2.0f, 0.0f});
    RunSteps(25);

    EXPECT_EQ(&loadShape.BodyObject(), &carrier);
    EXPECT_NEAR(load.GetTransform().Position().x, 1.5f, 1e-4f);
    EXPECT_THAT(TakeLog(), ElementsAre("Carrier exit Load"));
}

TEST(PhysicsWorldTest, SolidsOnLayersPastSixteenPushAsTheMatrixSays)
{
    Engine::HeadlessPlatform platform(Engine::HeadlessOptions{0.02, 1});
    Engine::PhysicsSettings settings;
    for (int layer = 0; layer < 24; ++layer)
    {
        settings.layerNames.push_back("L" + std::to_string(layer));
    }
    settings.collisions.SetCollides(20, 22, true);
    Engine::PhysicsWorld world(settings);
    const auto makeBox = [](const char* name, Vector2 position, int layer, RigidbodyType2D type)
    {
        SceneObject& object = SceneObject::Create(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        auto& body = object.AddComponent<Engine::Rigidbody2D>();
        body.SetBodyType(type);
        body.SetGravityScale(0.0f);
        object.AddComponent<Engine::BoxCollider2D>();
        return &body;
    };
    makeBox("Wall", {3.0f, 0.0f}, 22, RigidbodyType2D::Static);
    Engine::Rigidbody2D* blocked = makeBox("Blocked", {0.0f, 0.0f}, 20, RigidbodyType2D::Dynamic);
    Engine::Rigidbody2D* passing = makeBox("Passing", {0.0f, 0.0f}, 21, RigidbodyType2D::Dynamic);

    for (int step = 0; step < 100; ++step)
    {
        blocked->SetVelocity({3.0f, 0.0f});
        passing->SetVelocity({3.0f, 0.0f});
        platform.RunFrames(1);
    }

    EXPECT_LT(blocked->Position().x, 2.1f);
    EXPECT_GT(passing->Position().x, 5.0f);
}

TEST(PhysicsWorldTest, ComponentsOutliveTheirWorldSafely)
{
    Engine::HeadlessPlatform platform(Engine::HeadlessOptions{0.02, 1});
    auto world = std::make_unique<Engine::PhysicsWorld>(TestSettings());
    SceneObject& unit = SceneObject::Create("Unit");
    auto& body = unit.AddComponent<Engine::Rigidbody2D>();
    auto& box = unit.AddComponent<Engine::BoxCollider2D>();
    platform.RunFrames(2);

    world.reset();
    body.SetVelocity({1.0f, 0.0f});
    box.SetSize({2.0f, 2.0f});
    platform.RunFrames(2);
    unit.SetActive(false);
    Engine::DestroyImmediate(unit);

    EXPECT_EQ(Engine::PhysicsWorld::CurrentOrNull(), nullptr);
}

} // namespace
} // namespace PhysicsTests
