#pragma once

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/headless/headless_platform.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace PhysicsTests
{

/// Layers of the test worlds: units touch units, areas and walls; areas see units only.
enum TestLayer
{
    DEFAULT_LAYER = 0,
    UNIT_LAYER = 1,
    AREA_LAYER = 2,
    WALL_LAYER = 3,
    GHOST_LAYER = 4,
};

inline Engine::PhysicsSettings TestSettings()
{
    Engine::PhysicsSettings settings;
    settings.gravity = {0.0f, -10.0f};
    settings.layerNames = {"Default", "Unit", "Area", "Wall", "Ghost"};
    settings.collisions.SetCollides(UNIT_LAYER, UNIT_LAYER, true);
    settings.collisions.SetCollides(UNIT_LAYER, AREA_LAYER, true);
    settings.collisions.SetCollides(UNIT_LAYER, WALL_LAYER, true);
    return settings;
}

/// Writes every trigger report its object receives to a shared log as "<object> enter <other>" or
/// "<object> exit <other>", then runs an optional action.
class TriggerRecorder : public Engine::ComponentBase<TriggerRecorder>
{
public:
    std::vector<std::string>* log = nullptr;
    std::function<void(TriggerRecorder&, Engine::Collider2D&)> onEnter;
    std::function<void(TriggerRecorder&, Engine::Collider2D&)> onExit;

    void OnTriggerEnter2D(Engine::Collider2D& other) override { Report("enter", other, onEnter); }
    void OnTriggerExit2D(Engine::Collider2D& other) override { Report("exit", other, onExit); }

private:
    void Report(const char* what, Engine::Collider2D& other,
                const std::function<void(TriggerRecorder&, Engine::Collider2D&)>& action)
    {
        log->push_back(GetSceneObject().Name() + " " + what + " " + other.GetSceneObject().Name());
        if (action)
        {
            action(*this, other);
        }
    }
};

/// A headless engine whose frames last one physics step, with a physics world on the test layers.
class PhysicsTest : public ::testing::Test
{
protected:
    static constexpr float STEP = 0.02f;

    PhysicsTest() : platform(Engine::HeadlessOptions{STEP, 0x5EED}), world(TestSettings()) {}

    /// An object at `position` on `layer`, with a rigid body of `type` (no gravity) unless none is given.
    Engine::SceneObject& MakeObject(const std::string& name, Engine::Vector2 position, int layer,
                                    std::optional<Engine::RigidbodyType2D> type,
                                    Engine::SceneObject* parent = nullptr)
    {
        Engine::SceneObject& object = Engine::SceneObject::Create(name, parent);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        if (type)
        {
            auto& body = object.AddComponent<Engine::Rigidbody2D>();
            body.SetBodyType(*type);
            body.SetGravityScale(0.0f);
            body.SetFreezeRotation(true);
        }
        return object;
    }

    static Engine::CircleCollider2D& AddCircle(Engine::SceneObject& object, float radius, bool trigger)
    {
        auto& circle = object.AddComponent<Engine::CircleCollider2D>();
        circle.SetRadius(radius);
        circle.SetIsTrigger(trigger);
        return circle;
    }

    static Engine::BoxCollider2D& AddBox(Engine::SceneObject& object, Engine::Vector2 size, bool trigger)
    {
        auto& box = object.AddComponent<Engine::BoxCollider2D>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return box;
    }

    TriggerRecorder& Record(Engine::SceneObject& object)
    {
        auto& recorder = object.AddComponent<TriggerRecorder>();
        recorder.log = &log;
        return recorder;
    }

    static Engine::Rigidbody2D& BodyOf(Engine::SceneObject& object)
    {
        return *object.GetComponent<Engine::Rigidbody2D>();
    }

    void RunSteps(int count) { platform.RunFrames(count); }

    std::vector<std::string> TakeLog()
    {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }

    Engine::HeadlessPlatform platform;
    Engine::PhysicsWorld world;
    std::vector<std::string> log;
};

} // namespace PhysicsTests
