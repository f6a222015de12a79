#include "engine/physics/physics_world.h"

#include "engine/core/frame_loop.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/detail/box2d_bridge.h"
#include "engine/physics/detail/collider_filing.h"
#include "engine/physics/detail/collider_queries.h"
#include "engine/physics/detail/collider_tree.h"
#include "engine/physics/detail/physics_records.h"
#include "engine/physics/detail/scene_sync.h"
#include "engine/physics/detail/trigger_delivery.h"
#include "engine/physics/detail/trigger_pairs.h"
#include "engine/physics/rigidbody_2d.h"

#include <utility>

namespace Engine
{
namespace Detail
{
/// Lets solid fixtures meet only when the collision matrix says their layers touch (any of the 32 layers,
/// which Box2D's 16 category bits could not express).
class LayerContactFilter final : public b2ContactFilter
{
public:
    explicit LayerContactFilter(const CollisionMatrix& matrix) : _matrix(matrix) {}

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override
    {
        return _matrix.Collides(LayerOf(*fixtureA), LayerOf(*fixtureB));
    }

private:
    const CollisionMatrix& _matrix;
};
} // namespace Detail

using Detail::BodyRecord;
using Detail::ColliderRecord;

using Detail::FromBox2D;
using Detail::PendingExit;
using Detail::ToBox2D;

namespace
{
PhysicsWorld* s_currentWorld = nullptr;
bool s_warnedNoWorld = false;

void InstallStep()
{
    FrameLoop::InsertStep(typeid(Runtime::FrameLoopPhases::FixedUpdate),
                          Runtime::FrameLoopStep::Of<PhysicsFixedStep>(
                              []
                              {
                                  if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull())
                                  {
                                      world->Step(Time::FixedDeltaTime());
                                  }
                              }));
}
} // namespace

PhysicsWorld::PhysicsWorld(PhysicsSettings settings)
    : _settings(std::move(settings)), _previous(s_currentWorld),
      _filter(std::make_unique<Detail::LayerContactFilter>(_settings.collisions)),
      _world(std::make_unique<b2World>(ToBox2D(_settings.gravity))),
      _tree(std::make_unique<Detail::ColliderTree>()),
      _pairs(std::make_unique<Detail::TriggerPairs>(_colliders, _settings.collisions, *_tree)),
      _filing(std::make_unique<Detail::ColliderFiling>(_colliders, *_tree, *_pairs)),
      _queries(std::make_unique<Detail::ColliderQueries>(_colliders, *_tree)),
      _delivery(std::make_unique<Detail::TriggerDelivery>(_colliders, *_pairs))
{
    _world->SetContactFilter(_filter.get());
    const b2BodyDef groundDefinition;
    _ground = _world->CreateBody(&groundDefinition);
    _sync = std::make_unique<Detail::SceneSync>(*this, _colliders, _bodies, *_ground, *_filing, *_pairs,
                                                *_delivery);
    Layers::SetNames(_settings.layerNames);
    s_currentWorld = this;
    InstallStep();
}

PhysicsWorld::~PhysicsWorld()
{
    for (ColliderRecord& record : _colliders)
    {
        if (record.collider != nullptr)
        {
            record.collider->_world = nullptr;
            record.collider->_slot = -1;
        }
    }
    for (BodyRecord& record : _bodies)
    {
        if (record.rigidbody != nullptr)
        {
            record.rigidbody->_world = nullptr;
            record.rigidbody->_slot = -1;
        }
    }
    if (s_currentWorld == this)
    {
        s_currentWorld = _previous;
    }
    if (s_currentWorld == nullptr)
    {
        FrameLoop::RemoveStep(typeid(PhysicsFixedStep));
    }
}

PhysicsWorld* PhysicsWorld::CurrentOrNull()
{
    return s_currentWorld;
}

PhysicsWorld* PhysicsWorld::Join(const Component& component)
{
    if (s_currentWorld == nullptr && !s_warnedNoWorld)
    {
        s_warnedNoWorld = true;
        Log::Warning("Physics: \"" + component.GetSceneObject().Name() +
                     "\" has physics components but there is no physics world; they are not simulated");
    }
    return s_currentWorld;
}

void PhysicsWorld::SetGravity(Vector2 gravity)
{
    _settings.gravity = gravity;
    _world->SetGravity(ToBox2D(gravity));
}

size_t PhysicsWorld::ColliderCount() const
{
    return _colliders.size() - _freeColliders.size();
}

size_t PhysicsWorld::BodyCount() const
{
    return _bodies.size() - _freeBodies.size();
}

size_t PhysicsWorld::TriggerPairCount() const
{
    return _pairs->Count();
}

// ---- Membership -------------------------------------------------------------------------------------

int PhysicsWorld::AllocateCollider()
{
    if (_freeColliders.empty())
    {
        _colliders.emplace_back();
        return static_cast<int>(_colliders.size()) - 1;
    }
    const int slot = _freeColliders.back();
    _freeColliders.pop_back();
    const uint32_t generation = _colliders[slot].generation;
    _colliders[slot] = ColliderRecord{};
    _colliders[slot].generation = generation;
    return slot;
}

int PhysicsWorld::AllocateBody()
{
    if (_freeBodies.empty())
    {
        _bodies.emplace_back();
        return static_cast<int>(_bodies.size()) - 1;
    }
    const int slot = _freeBodies.back();
    _freeBodies.pop_back();
    _bodies[slot] = BodyRecord{};
    return slot;
}

void PhysicsWorld::AddCollider(Collider2D& collider)
{
    const int slot = AllocateCollider();
    ColliderRecord& record = _colliders[slot];
    record.collider = &collider;
    record.object = &collider.GetSceneObject();
    record.serial = _nextSerial++;
    record.layer = collider.GetSceneObject().Layer();
    record.trigger = collider.IsTrigger();
    collider._world = this;
    collider._slot = slot;
}

void PhysicsWorld::RemoveCollider(Collider2D& collider)
{
    const int slot = collider._slot;
    std::vector<PendingExit> exits;
    _sync->LeaveTree(slot, exits);
    _sync->Detach(slot);
    ColliderRecord& record = _colliders[slot];
    record.collider = nullptr;
    ++record.generation;
    _freeColliders.push_back(slot);
    collider._world = nullptr;
    collider._slot = -1;
    _delivery->Deliver(exits);
}

void PhysicsWorld::ColliderChanged(Collider2D& collider)
{
    _colliders[collider._slot].shapeDirty = true;
}

void PhysicsWorld::AddBody(Rigidbody2D& rigidbody)
{
    const int slot = AllocateBody();
    BodyRecord& record = _bodies[slot];
    const SceneObject& object = rigidbody.GetSceneObject();
    const Transform& transform = object.GetTransform();
    b2BodyDef definition;
    definition.type = ToBox2D(rigidbody._bodyType);
    definition.position = ToBox2D(transform.Position());
    definition.angle = transform.Rotation() * DEGREES_TO_RADIANS;
    definition.linearVelocity = ToBox2D(rigidbody._velocity);
    definition.gravityScale = rigidbody._gravityScale;
    definition.fixedRotation = rigidbody._freezeRotation;
    definition.enabled = rigidbody._simulated;
    definition.userData.pointer = static_cast<uintptr_t>(slot);
    record.rigidbody = &rigidbody;
    record.object = &rigidbody.GetSceneObject();
    record.simulated = rigidbody._simulated;
    record.body = _world->CreateBody(&definition);
    record.position = transform.Position();
    record.angle = record.body->GetAngle();
    record.scale = transform.LossyScale();
    record.watch.Capture(object, nullptr);
    Detail::ApplyMass(*record.body, rigidbody._mass);
    rigidbody._world = this;
    rigidbody._slot = slot;
    // Colliders below may have moved with another body or none until now.
    for (Collider2D* collider : object.GetComponentsInChildren<Collider2D>())
    {
        if (collider->_world == this)
        {
            _colliders[collider->_slot].attached = false;
        }
    }
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rigidbody)
{
    const int slot = rigidbody._slot;
    BodyRecord& record = _bodies[slot];
    rigidbody._velocity = FromBox2D(record.body->GetLinearVelocity());
    // Box2D destroys the fixtures with the body; the colliders look for their new body at the next sync.
    for (const int colliderSlot : record.colliders)
    {
        ColliderRecord& collider = _colliders[colliderSlot];
        WorldShapeOf(collider);
        collider.movingBody = nullptr;
        collider.fixture = nullptr;
        collider.body = -1;
        collider.staticBody = true;
        collider.attached = false;
        if (collider.proxy.IsValid())
        {
            _pairs->Search(colliderSlot, true);
        }
    }
    _world->DestroyBody(record.body);
    record = BodyRecord{};
    _freeBodies.push_back(slot);
    rigidbody._world = nullptr;
    rigidbody._slot = -1;
}

void PhysicsWorld::BodyTypeChanged(Rigidbody2D& rigidbody)
{
    BodyRecord& record = _bodies[rigidbody._slot];
    record.body->SetType(ToBox2D(rigidbody._bodyType));
    Detail::ApplyMass(*record.body, rigidbody._mass);
    for (const int slot : record.colliders)
    {
        _colliders[slot].staticBody = rigidbody._bodyType == RigidbodyType2D::Static;
        if (_colliders[slot].proxy.IsValid())
        {
            _pairs->Search(slot, true);
        }
    }
}

void PhysicsWorld::BodySimulatedChanged(Rigidbody2D& rigidbody)
{
    BodyRecord& record = _bodies[rigidbody._slot];
    record.simulated = rigidbody._simulated;
    record.body->SetEnabled(rigidbody._simulated);
    if (rigidbody._simulated)
    {
        // The object may have been placed anywhere meanwhile; its colliders rejoin at the next sync.
        _sync->Teleport(rigidbody._slot);
        return;
    }
    std::vector<PendingExit> exits;
    for (const int slot : record.colliders)
    {
        _sync->LeaveTree(slot, exits);
    }
    _delivery->Deliver(exits);
}

void PhysicsWorld::BodySettingsChanged(Rigidbody2D& rigidbody)
{
    BodyRecord& record = _bodies[rigidbody._slot];
    record.body->SetGravityScale(rigidbody._gravityScale);
    record.body->SetFixedRotation(rigidbody._freezeRotation);
    Detail::ApplyMass(*record.body, rigidbody._mass);
}

Vector2 PhysicsWorld::BodyVelocity(const Rigidbody2D& rigidbody) const
{
    return FromBox2D(_bodies[rigidbody._slot].body->GetLinearVelocity());
}

std::optional<Rigidbody2D*> PhysicsWorld::AttachedBody(int slot) const
{
    const ColliderRecord& record = _colliders[slot];
    if (!record.attached || record.watch.Check(*record.object) == TransformWatch::Change::Reparented)
    {
        return std::nullopt;
    }
    return record.body >= 0 ? _bodies[record.body].rigidbody : nullptr;
}

void PhysicsWorld::SetBodyVelocity(Rigidbody2D& rigidbody, Vector2 velocity)
{
    _bodies[rigidbody._slot].body->SetLinearVelocity(ToBox2D(velocity));
}

// ---- Stepping and reports ---------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms()
{
    _sync->Sync();
}

void PhysicsWorld::Step(float seconds)
{
    _sync->Sync();
    _world->Step(seconds, _settings.velocityIterations, _settings.positionIterations);
    _sync->WriteBack();
    std::vector<Detail::TriggerEvent> events;
    _pairs->Update(events);
    _delivery->Deliver(events);
}

// ---- Queries ----------------------------------------------------------------------------------------

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vector2 center, float radius, uint32_t layerMask)
{
    SyncTransforms();
    return _queries->OverlapCircle(center, radius, layerMask);
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 point, uint32_t layerMask)
{
    SyncTransforms();
    return _queries->FirstContaining(point, layerMask);
}

std::optional<RaycastHit2D> PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance,
                                                  uint32_t layerMask)
{
    SyncTransforms();
    return _queries->Raycast(origin, direction, distance, layerMask);
}

} // namespace Engine
