// bench-deps: engine
// A battle-like world of 500 bodies stepped 1,000 times: 300 walkers (a solid box, a hittable body, a
// sight area and an attack area each), 20 towers (a solid box, a body and a gun range) and 180
// projectiles under gravity. Ours (PhysicsWorld: Box2D plus our trigger layer, with handlers keeping
// target lists) beside Box2D alone stepping the same bodies with their solid fixtures only, stepped in
// turn with their ratio; and, for reference, Box2D with the trigger areas as sensor fixtures. Larger
// worlds (the argument: bodies) keep the same mix on a field that widens with them, so that the crowd
// stays as dense.
#include "bench/side_by_side.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/headless/headless_platform.h"
#include "runtime/random.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{

using Engine::Vector2;

// Of every 500 bodies.
constexpr int BODIES = 500;
constexpr int WALKERS = 300;
constexpr int TOWERS = 20;
constexpr int PROJECTILES = 180;
constexpr int TOWER_ROWS = 4;
constexpr float TOWER_SPACING = 3.0f;
constexpr int STEPS = 1000;
constexpr float STEP = 0.02f;
// For 500 bodies.
constexpr float FIELD_HALF_WIDTH = 30.0f;
constexpr float FIELD_HALF_HEIGHT = 6.0f;
constexpr float WALKER_SIZE = 0.5f;
constexpr float BODY_RADIUS = 0.3f;
constexpr float SIGHT_RADIUS = 2.0f;
constexpr float ATTACK_RADIUS = 0.6f;
constexpr float TOWER_SIZE = 1.5f;
constexpr float RANGE_RADIUS = 4.0f;
constexpr float PROJECTILE_RADIUS = 0.1f;

enum Layer
{
    PLAYER,
    ENEMY,
    TOWER,
    PLAYER_BODY,
    ENEMY_BODY,
    PLAYER_AREA,
    ENEMY_AREA,
    PLAYER_BULLET,
    ENEMY_BULLET,
    LAYER_COUNT,
};

Engine::CollisionMatrix BattleMatrix()
{
    Engine::CollisionMatrix matrix;
    matrix.SetCollides(PLAYER, PLAYER, true);
    matrix.SetCollides(PLAYER, ENEMY, true);
    matrix.SetCollides(ENEMY, ENEMY, true);
    matrix.SetCollides(PLAYER, TOWER, true);
    matrix.SetCollides(PLAYER, ENEMY_AREA, true);
    matrix.SetCollides(ENEMY, PLAYER_AREA, true);
    matrix.SetCollides(TOWER, PLAYER_AREA, true);
    matrix.SetCollides(PLAYER_BODY, ENEMY_BULLET, true);
    matrix.SetCollides(ENEMY_BODY, PLAYER_BULLET, true);
    return matrix;
}

/// Where everything starts and how it moves, the same for every world.
struct Battle
{
    struct Walker
    {
        Vector2 position;
        float speed;
        bool player;
    };
    std::vector<Walker> walkers;
    std::vector<Vector2> towers;
    int projectiles;
    float halfWidth;
    Runtime::Random random{0xBA77E};

    /// `bodies` (a multiple of 500) in the same mix and density as 500.
    explicit Battle(int bodies)
        : projectiles(PROJECTILES * bodies / BODIES),
          halfWidth(FIELD_HALF_WIDTH * static_cast<float>(bodies) / BODIES)
    {
        for (int i = 0; i < WALKERS * bodies / BODIES; ++i)
        {
            const bool player = i % 2 == 0;
            walkers.push_back({{random.Range(player ? -halfWidth : 0.0f, player ? 0.0f : halfWidth),
                                random.Range(-FIELD_HALF_HEIGHT, FIELD_HALF_HEIGHT)},
                               random.Range(1.0f, 3.0f) * (player ? 1.0f : -1.0f),
                               player});
        }
        // Rows across the enemy's half, from its middle outwards.
        const int columns = TOWERS * bodies / BODIES / TOWER_ROWS;
        for (int i = 0; i < columns * TOWER_ROWS; ++i)
        {
            towers.push_back({halfWidth * 0.5f + static_cast<float>(i % columns) * TOWER_SPACING,
                              -FIELD_HALF_HEIGHT + static_cast<float>(i / columns) * 4.0f});
        }
    }

    /// Walkers turn at the field's edges and sway up and down.
    Vector2 WalkerVelocity(size_t index, Vector2 position, int step)
    {
        Walker& walker = walkers[index];
        if (std::fabs(position.x) > halfWidth)
        {
            walker.speed = position.x > 0.0f ? -std::fabs(walker.speed) : std::fabs(walker.speed);
        }
        return {walker.speed, 0.5f * std::sin(static_cast<float>(step + static_cast<int>(index)) * 0.05f)};
    }

    /// A projectile that has fallen below the field is launched again from somewhere on it.
    bool Relaunch(Vector2 position, Vector2& start, Vector2& velocity)
    {
        if (position.y > -FIELD_HALF_HEIGHT - 2.0f)
        {
            return false;
        }
        start = {random.Range(-halfWidth, halfWidth), random.Range(-FIELD_HALF_HEIGHT, 0.0f)};
        velocity = {random.Range(-6.0f, 6.0f), random.Range(4.0f, 7.0f)};
        return true;
    }
};

/// Box2D on its own: the same bodies and solid fixtures; with `sensors`, the trigger areas as sensors.
class Box2DBattle
{
public:
    Box2DBattle(int bodies, bool sensors) : _battle(bodies), _world(b2Vec2(0.0f, -10.0f))
    {
        const Engine::CollisionMatrix matrix = BattleMatrix();
        const auto filter = [&matrix](int layer)
        {
            b2Filter result;
            result.categoryBits = static_cast<uint16>(1u << layer);
            result.maskBits = static_cast<uint16>(matrix.MaskOf(layer));
            return result;
        };
        const b2BodyDef groundDefinition;
        b2Body* ground = _world.CreateBody(&groundDefinition);
        for (const Vector2 tower : _battle.towers)
        {
            AddBox(*ground, tower, TOWER_SIZE, filter(TOWER));
            if (sensors)
            {
                AddCircle(*ground, tower, BODY_RADIUS, filter(ENEMY_BODY));
                AddCircle(*ground, tower, RANGE_RADIUS, filter(ENEMY_AREA));
            }
        }
        for (const Battle::Walker& walker : _battle.walkers)
        {
            b2Body& body = AddBody(walker.position, 0.0f);
            AddBox(body, {0.0f, 0.0f}, WALKER_SIZE, filter(walker.player ? PLAYER : ENEMY));
            if (sensors)
            {
                AddCircle(body, {0.0f, 0.0f}, BODY_RADIUS, filter(walker.player ? PLAYER_BODY : ENEMY_BODY));
                AddCircle(body, {0.0f, 0.0f}, SIGHT_RADIUS, filter(walker.player ? PLAYER_AREA : ENEMY_AREA));
                AddCircle(body, {0.0f, 0.0f}, ATTACK_RADIUS,
                          filter(walker.player ? PLAYER_AREA : ENEMY_AREA));
            }
            SetUnitMass(body);
            _walkers.push_back(&body);
        }
        for (int i = 0; i < _battle.projectiles; ++i)
        {
            b2Body& body = AddBody({0.0f, -100.0f}, 1.0f);
            if (sensors)
            {
                AddCircle(body, {0.0f, 0.0f}, PROJECTILE_RADIUS,
                          filter(i % 2 == 0 ? PLAYER_BULLET : ENEMY_BULLET));
            }
            SetUnitMass(body);
            _projectiles.push_back(&body);
        }
    }

    void Step(int step)
    {
        for (size_t i = 0; i < _walkers.size(); ++i)
        {
            const b2Vec2 position = _walkers[i]->GetPosition();
            const Vector2 velocity = _battle.WalkerVelocity(i, {position.x, position.y}, step);
            _walkers[i]->SetLinearVelocity({velocity.x, velocity.y});
        }
        for (b2Body* projectile : _projectiles)
        {
            Vector2 start;
            Vector2 velocity;
            const b2Vec2 position = projectile->GetPosition();
            if (_battle.Relaunch({position.x, position.y}, start, velocity))
            {
                projectile->SetTransform({start.x, start.y}, 0.0f);
                projectile->SetLinearVelocity({velocity.x, velocity.y});
            }
        }
        _world.Step(STEP, 8, 3);
    }

private:
    b2Body& AddBody(Vector2 position, float gravityScale)
    {
        b2BodyDef definition;
        definition.type = b2_dynamicBody;
        definition.position.Set(position.x, position.y);
        definition.gravityScale = gravityScale;
        definition.fixedRotation = true;
        return *_world.CreateBody(&definition);
    }

    static void AddBox(b2Body& body, Vector2 center, float size, const b2Filter& filter)
    {
        b2PolygonShape box;
        box.SetAsBox(size * 0.5f, size * 0.5f, {center.x, center.y}, 0.0f);
        b2FixtureDef definition;
        definition.shape = &box;
        definition.density = 1.0f;
        definition.friction = 0.0f;
        definition.filter = filter;
        body.CreateFixture(&definition);
    }

    static void AddCircle(b2Body& body, Vector2 center, float radius, const b2Filter& filter)
    {
        b2CircleShape circle;
        circle.m_p.Set(center.x, center.y);
        circle.m_radius = radius;
        b2FixtureDef definition;
        definition.shape = &circle;
        definition.isSensor = true;
        definition.filter = filter;
        body.CreateFixture(&definition);
    }

    static void SetUnitMass(b2Body& body)
    {
        b2MassData mass{1.0f, {0.0f, 0.0f}, 0.0f};
        body.SetMassData(&mass);
    }

    Battle _battle;
    b2World _world;
    std::vector<b2Body*> _walkers;
    std::vector<b2Body*> _projectiles;
};

/// A target list as the game's behaviours keep one: who is inside, in order of entry.
class TargetList final : public Engine::ComponentBase<TargetList>
{
public:
    std::vector<Engine::SceneObject*> inside;

    void OnTriggerEnter2D(Engine::Collider2D& other) override
    {
        if (std::find(inside.begin(), inside.end(), &other.BodyObject()) == inside.end())
        {
            inside.push_back(&other.BodyObject());
        }
    }
    void OnTriggerExit2D(Engine::Collider2D& other) override { std::erase(inside, &other.BodyObject()); }
};

/// Ours: the same battle built from scene objects and components in a physics world.
class OurBattle
{
public:
    explicit OurBattle(int bodies)
        : _battle(bodies), _platform(Engine::HeadlessOptions{STEP, 1}), _world(Settings())
    {
        for (const Vector2 tower : _battle.towers)
        {
            Engine::SceneObject& root = Object("Tower", tower, TOWER, nullptr);
            Box(root, TOWER_SIZE);
            Circle(Object("Body", tower, ENEMY_BODY, &root), BODY_RADIUS);
            Circle(Object("Range", tower, ENEMY_AREA, &root), RANGE_RADIUS).AddComponent<TargetList>();
        }
        for (const Battle::Walker& walker : _battle.walkers)
        {
            Engine::SceneObject& root =
                Object("Walker", walker.position, walker.player ? PLAYER : ENEMY, nullptr);
            Engine::Rigidbody2D& body = Body(root, 0.0f);
            Box(root, WALKER_SIZE);
            Circle(Object("Body", walker.position, walker.player ? PLAYER_BODY : ENEMY_BODY, &root),
                   BODY_RADIUS);
            const int area = walker.player ? PLAYER_AREA : ENEMY_AREA;
            Circle(Object("Sight", walker.position, area, &root), SIGHT_RADIUS).AddComponent<TargetList>();
            Circle(Object("Attack", walker.position, area, &root), ATTACK_RADIUS).AddComponent<TargetList>();
            _walkers.push_back(&body);
        }
        for (int i = 0; i < _battle.projectiles; ++i)
        {
            Engine::SceneObject& root =
                Object("Projectile", {0.0f, -100.0f}, i % 2 == 0 ? PLAYER_BULLET : ENEMY_BULLET, nullptr);
            _projectiles.push_back(&Body(root, 1.0f));
            Circle(root, PROJECTILE_RADIUS);
        }
    }

    void Step(int step)
    {
        for (size_t i = 0; i < _walkers.size(); ++i)
        {
            _walkers[i]->SetVelocity(_battle.WalkerVelocity(i, _walkers[i]->Position(), step));
        }
        for (Engine::Rigidbody2D* projectile : _projectiles)
        {
            Vector2 start;
            Vector2 velocity;
            if (_battle.Relaunch(projectile->Position(), start, velocity))
            {
                projectile->GetTransform().SetPosition(start);
                projectile->SetVelocity(velocity);
            }
        }
        _world.Step(STEP);
    }

    size_t TriggerPairs() const { return _world.TriggerPairCount(); }

private:
    static Engine::PhysicsSettings Settings()
    {
        Engine::PhysicsSettings settings;
        settings.layerNames.resize(LAYER_COUNT, "Layer");
        settings.collisions = BattleMatrix();
        return settings;
    }

    static Engine::SceneObject& Object(const char* name, Vector2 position, int layer,
                                       Engine::SceneObject* parent)
    {
        Engine::SceneObject& object = Engine::SceneObject::Create(name, parent);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        return object;
    }

    static Engine::Rigidbody2D& Body(Engine::SceneObject& object, float gravityScale)
    {
        auto& body = object.AddComponent<Engine::Rigidbody2D>();
        body.SetGravityScale(gravityScale);
        body.SetFreezeRotation(true);
        return body;
    }

    static void Box(Engine::SceneObject& object, float size)
    {
        object.AddComponent<Engine::BoxCollider2D>().SetSize({size, size});
    }

    static Engine::SceneObject& Circle(Engine::SceneObject& object, float radius)
    {
        auto& circle = object.AddComponent<Engine::CircleCollider2D>();
        circle.SetRadius(radius);
        circle.SetIsTrigger(true);
        return object;
    }

    Battle _battle;
    Engine::HeadlessPlatform _platform;
    Engine::PhysicsWorld _world;
    std::vector<Engine::Rigidbody2D*> _walkers;
    std::vector<Engine::Rigidbody2D*> _projectiles;
};

void OurLayerBesideBox2DAlone(benchmark::State& state)
{
    const auto bodies = static_cast<int>(state.range(0));
    OurBattle ours(bodies);
    Box2DBattle alone(bodies, false);
    int oursStep = 0;
    int aloneStep = 0;
    Bench::SideBySide(
        state, [&] { ours.Step(oursStep++); }, [&] { alone.Step(aloneStep++); });
    state.counters["trigger_pairs"] = static_cast<double>(ours.TriggerPairs());
}

void Box2DWithSensors(benchmark::State& state)
{
    Box2DBattle battle(static_cast<int>(state.range(0)), true);
    int step = 0;
    for (auto _ : state)
    {
        battle.Step(step++);
    }
}

} // namespace

// One iteration of the pair is one timed step of each world (after one untimed step of each).
BENCHMARK(OurLayerBesideBox2DAlone)
    ->Arg(BODIES)
    ->Arg(2000)
    ->Arg(5000)
    ->Iterations(STEPS / 2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Box2DWithSensors)->Arg(BODIES)->Iterations(STEPS / 5)->Unit(benchmark::kMillisecond);
