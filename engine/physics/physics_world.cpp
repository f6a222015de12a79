#include "engine/physics/physics_world.h"

#include "engine/core/frame_loop.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collider_tree.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/trigger_pairs.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace Detail
{
/// Lets solid fixtures meet only when the collision matrix says their layers touch (any of the 32 layers,
/// which Box2D's 16 category bits could not express).
class LayerContactFilter final : public b2ContactFilter
{
public:
    explicit LayerContactFilter(const PhysicsWorld& world) : _world(world) {}

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override
    {
        return _world.Collisions().Collides(LayerOf(fixtureA), LayerOf(fixtureB));
    }

private:
    int LayerOf(b2Fixture* fixture) const
    {
        return _world._colliders[static_cast<size_t>(fixture->GetUserData().pointer)].layer;
    }

    const PhysicsWorld& _world;
};
} // namespace Detail

using Detail::BodyRecord;
using Detail::ColliderRecord;
using Detail::TriggerEvent;
using Detail::TriggerPair;

namespace
{
constexpr float DEGREES_TO_RADIANS = 0.017453292519943295f;
constexpr float RADIANS_TO_DEGREES = 57.29577951308232f;
// Box2D cannot hold a solid thinner than its contact tolerance; such a collider still reports triggers.
constexpr float MIN_SOLID_EXTENT = b2_linearSlop;
// Rays "without end" are cut here so that the tree's arithmetic stays finite.
constexpr float MAX_RAY_LENGTH = 1.0e6f;
// Keeps a ray search going past a hit at its very start, so that ties there can still be broken.
constexpr float MIN_RAY_CLIP = 1.0e-6f;
// A collider is filed in the collider tree under its box grown by this much (and stretched ahead of its
// motion), so that walking units look for new partners every few dozen steps rather than every step.
constexpr float FAT_MARGIN = 0.5f;
constexpr float FAT_PREDICTION = 4.0f;
// A filed box that outgrows the collider's by more than this (the collider shrank) is refitted.
constexpr float FAT_LIMIT = 4.0f * FAT_MARGIN;

PhysicsWorld* s_current = nullptr;
bool s_warnedNoWorld = false;

b2Vec2 ToBox2D(Vector2 v)
{
    return {v.x, v.y};
}
Vector2 FromBox2D(const b2Vec2& v)
{
    return {v.x, v.y};
}

b2BodyType ToBox2D(RigidbodyType2D type)
{
    switch (type)
    {
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    case RigidbodyType2D::Dynamic:
        break;
    }
    return b2_dynamicBody;
}

Bounds2D FatBounds(const Bounds2D& bounds, Vector2 displacement)
{
    Bounds2D fat = bounds.Expanded(FAT_MARGIN);
    // A jump (a placement) is no motion to predict; the stretch stays within what is refitted.
    const float reach = FAT_LIMIT - FAT_MARGIN;
    const Vector2 ahead{std::clamp(displacement.x * FAT_PREDICTION, -reach, reach),
                        std::clamp(displacement.y * FAT_PREDICTION, -reach, reach)};
    (ahead.x < 0.0f ? fat.min.x : fat.max.x) += ahead.x;
    (ahead.y < 0.0f ? fat.min.y : fat.max.y) += ahead.y;
    return fat;
}

void RemoveSlot(std::vector<int>& slots, int slot)
{
    const auto found = std::find(slots.begin(), slots.end(), slot);
    if (found != slots.end())
    {
        slots.erase(found);
    }
}

void InstallStep()
{
    FrameLoop::InsertStep(typeid(FrameLoopPhases::FixedUpdate),
                          FrameLoopStep::Of<PhysicsFixedStep>(
                              []
                              {
                                  if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull())
                                  {
                                      world->Step(Time::FixedDeltaTime());
                                  }
                              }));
}

void RemoveStep()
{
    FrameLoopStep root = FrameLoop::Current();
    if (FrameLoopStep* fixed = root.Find(typeid(FrameLoopPhases::FixedUpdate)))
    {
        std::erase_if(fixed->children, [](const FrameLoopStep& step)
                      { return step.type == std::type_index(typeid(PhysicsFixedStep)); });
        FrameLoop::SetCurrent(std::move(root));
    }
}
} // namespace

PhysicsWorld::PhysicsWorld(PhysicsSettings settings)
    : _settings(std::move(settings)), _previous(s_current),
      _filter(std::make_unique<Detail::LayerContactFilter>(*this)),
      _world(std::make_unique<b2World>(ToBox2D(_settings.gravity))),
      _tree(std::make_unique<Detail::ColliderTree>()),
      _pairs(std::make_unique<Detail::TriggerPairs>(_colliders, _settings.collisions, *_tree))
{
    _world->SetContactFilter(_filter.get());
    const b2BodyDef groundDefinition;
    _ground = _world->CreateBody(&groundDefinition);
    Layers::SetNames(_settings.layerNames);
    s_current = this;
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
    if (s_current == this)
    {
        s_current = _previous;
    }
    if (s_current == nullptr)
    {
        RemoveStep();
    }
}

PhysicsWorld* PhysicsWorld::CurrentOrNull()
{
    return s_current;
}

PhysicsWorld* PhysicsWorld::Join(const Component& component)
{
    if (s_current == nullptr && !s_warnedNoWorld)
    {
        s_warnedNoWorld = true;
        Log::Warning("Physics: \"" + component.GetSceneObject().Name() +
                     "\" has physics components but there is no physics world; they are not simulated");
    }
    return s_current;
}

void PhysicsWorld::SetGravity(Vector2 gravity)
{
    _settings.gravity = gravity;
    _world->SetGravity(ToBox2D(gravity));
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
    LeaveTree(slot, exits);
    DetachFromBody(slot);
    ColliderRecord& record = _colliders[slot];
    record.collider = nullptr;
    ++record.generation;
    _freeColliders.push_back(slot);
    collider._world = nullptr;
    collider._slot = -1;
    DeliverExits(exits);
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
    ApplyMass(record);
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
    ApplyMass(record);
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
        TeleportBody(rigidbody._slot);
        return;
    }
    std::vector<PendingExit> exits;
    for (const int slot : record.colliders)
    {
        LeaveTree(slot, exits);
    }
    DeliverExits(exits);
}

void PhysicsWorld::BodySettingsChanged(Rigidbody2D& rigidbody)
{
    BodyRecord& record = _bodies[rigidbody._slot];
    record.body->SetGravityScale(rigidbody._gravityScale);
    record.body->SetFixedRotation(rigidbody._freezeRotation);
    ApplyMass(record);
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

void PhysicsWorld::ApplyMass(BodyRecord& record)
{
    b2Body& body = *record.body;
    if (body.GetType() != b2_dynamicBody)
    {
        return;
    }
    // Box2D derives mass from the solid fixtures' areas and leaves a body without any weightless (and so
    // deaf to gravity); a body here weighs what its component says.
    body.ResetMassData();
    b2MassData mass;
    body.GetMassData(&mass);
    const float wanted = record.rigidbody->_mass;
    mass.I = mass.mass > 0.0f ? mass.I * wanted / mass.mass : 0.0f;
    mass.mass = wanted;
    body.SetMassData(&mass);
}

// ---- Attachment and shapes --------------------------------------------------------------------------

bool PhysicsWorld::TakesPart(const ColliderRecord& record) const
{
    return record.body < 0 || _bodies[record.body].simulated;
}

const SceneObject* PhysicsWorld::BodyObjectOf(const ColliderRecord& record) const
{
    return record.body >= 0 ? _bodies[record.body].object : nullptr;
}

void PhysicsWorld::Attach(int slot)
{
    ColliderRecord& record = _colliders[slot];
    const SceneObject& object = *record.object;
    int body = -1;
    for (const SceneObject* current = &object; current != nullptr && body < 0; current = current->Parent())
    {
        for (const Rigidbody2D* rigidbody : current->GetComponents<Rigidbody2D>())
        {
            if (rigidbody->_world == this)
            {
                body = rigidbody->_slot;
                break;
            }
        }
    }
    const bool changed = body != record.body;
    if (changed)
    {
        DetachFromBody(slot);
        record.body = body;
        if (body >= 0)
        {
            _bodies[body].colliders.push_back(slot);
        }
    }
    record.staticBody = body < 0 || _bodies[body].rigidbody->_bodyType == RigidbodyType2D::Static;
    record.movingBody = body >= 0 ? _bodies[body].body : nullptr;
    record.attached = true;
    record.shapeDirty = true;
    if (changed && record.proxy.IsValid())
    {
        _pairs->Search(slot, true);
    }
    record.watch.Capture(object, BodyObjectOf(record));
}

void PhysicsWorld::DetachFromBody(int slot)
{
    DestroyFixture(slot);
    ColliderRecord& record = _colliders[slot];
    if (record.body >= 0)
    {
        RemoveSlot(_bodies[record.body].colliders, slot);
    }
    WorldShapeOf(record);
    record.movingBody = nullptr;
    record.body = -1;
    record.staticBody = true;
}

void PhysicsWorld::RebuildShape(int slot)
{
    ColliderRecord& record = _colliders[slot];
    const Collider2D& collider = *record.collider;
    const Transform& transform = collider.GetTransform();
    const Shape2D own = collider.ShapeAtScale(transform.LossyScale());
    const Vector2 position = transform.Position();
    const float rotation = transform.Rotation();
    if (const SceneObject* bodyObject = BodyObjectOf(record))
    {
        const Transform& bodyTransform = bodyObject->GetTransform();
        const float bodyRotation = bodyTransform.Rotation();
        record.localShape = own.Placed(Vector2::Rotate(position - bodyTransform.Position(), -bodyRotation),
                                       rotation - bodyRotation);
    }
    else
    {
        record.localShape = own.Placed(position, rotation);
    }
    if (record.trigger != collider.IsTrigger())
    {
        record.trigger = collider.IsTrigger();
        Refile(slot);
    }
    DestroyFixture(slot);
    if (!record.trigger)
    {
        CreateFixture(slot);
    }
    record.shapeDirty = false;
    record.reach = record.localShape.center.Magnitude();
    record.worldShape = record.localShape;
    record.shapeStale = record.movingBody != nullptr;
    MoveCollider(slot, Vector2::Zero(), 0.0f, true);
}

void PhysicsWorld::CreateFixture(int slot)
{
    ColliderRecord& record = _colliders[slot];
    const Shape2D& shape = record.localShape;
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef definition;
    definition.density = 1.0f;
    definition.friction = 0.0f;
    definition.userData.pointer = static_cast<uintptr_t>(slot);
    if (shape.kind == Shape2D::Kind::Box)
    {
        if (shape.halfExtents.x < MIN_SOLID_EXTENT || shape.halfExtents.y < MIN_SOLID_EXTENT)
        {
            return;
        }
        box.SetAsBox(shape.halfExtents.x, shape.halfExtents.y, ToBox2D(shape.center),
                     std::atan2(shape.axis.y, shape.axis.x));
        definition.shape = &box;
    }
    else
    {
        if (shape.radius < MIN_SOLID_EXTENT)
        {
            return;
        }
        circle.m_p = ToBox2D(shape.center);
        circle.m_radius = shape.radius;
        definition.shape = &circle;
    }
    b2Body* owner = record.body >= 0 ? _bodies[record.body].body : _ground;
    record.fixture = owner->CreateFixture(&definition);
    if (record.body >= 0)
    {
        ApplyMass(_bodies[record.body]);
    }
}

void PhysicsWorld::DestroyFixture(int slot)
{
    ColliderRecord& record = _colliders[slot];
    if (record.fixture == nullptr)
    {
        return;
    }
    record.fixture->GetBody()->DestroyFixture(record.fixture);
    record.fixture = nullptr;
    if (record.body >= 0)
    {
        ApplyMass(_bodies[record.body]);
    }
}

void PhysicsWorld::MoveCollider(int slot, Vector2 displacement, float distance, bool reshaped)
{
    ColliderRecord& record = _colliders[slot];
    record.shapeStale = record.movingBody != nullptr;
    record.travelSinceCheck += distance;
    if (!record.proxy.IsValid())
    {
        record.fat = WorldShapeOf(record).Bounds().Expanded(FAT_MARGIN);
        record.proxy = _tree->Add(slot, record.layer, record.trigger, record.fat);
        record.clearance = FAT_MARGIN;
        record.travelSinceCheck = 0.0f;
        _pairs->Search(slot, true);
    }
    else if (reshaped || record.travelSinceCheck >= record.clearance)
    {
        // A rigid move shifts the box by no more than the distance moved, so the filed box is only looked
        // at again once the collider may have left it.
        const Bounds2D bounds = WorldShapeOf(record).Bounds();
        if (!record.fat.Contains(bounds) || !bounds.Expanded(FAT_LIMIT).Contains(record.fat))
        {
            record.fat = FatBounds(bounds, displacement);
            _tree->Move(record.proxy, record.fat);
            _pairs->Search(slot, false);
        }
        record.clearance = std::min({bounds.min.x - record.fat.min.x, bounds.min.y - record.fat.min.y,
                                     record.fat.max.x - bounds.max.x, record.fat.max.y - bounds.max.y});
        record.travelSinceCheck = 0.0f;
    }
    _pairs->Moved(slot, distance, reshaped);
}

void PhysicsWorld::BodyMoved(const BodyRecord& body, Vector2 displacement, float turn)
{
    const float distance = displacement.Magnitude();
    for (const int slot : body.colliders)
    {
        const ColliderRecord& record = _colliders[slot];
        // A collider still to be rebuilt or filed is placed then.
        if (!record.shapeDirty && record.proxy.IsValid())
        {
            MoveCollider(slot, displacement, distance + turn * record.reach,
                         turn != 0.0f && record.localShape.kind == Shape2D::Kind::Box);
        }
    }
}

void PhysicsWorld::Refile(int slot)
{
    ColliderRecord& record = _colliders[slot];
    if (record.proxy.IsValid())
    {
        _tree->Remove(record.proxy);
        record.proxy = _tree->Add(slot, record.layer, record.trigger, record.fat);
        _pairs->Search(slot, true);
    }
}

void PhysicsWorld::LeaveTree(int slot, std::vector<PendingExit>& exits)
{
    ColliderRecord& record = _colliders[slot];
    if (!record.proxy.IsValid())
    {
        return;
    }
    _tree->Remove(record.proxy);
    record.proxy = {};
    std::vector<int> partners;
    _pairs->Detach(slot, partners);
    for (const int partner : partners)
    {
        exits.push_back({partner, _colliders[partner].generation, Ref<Collider2D>(record.collider)});
    }
}

// ---- Transforms -------------------------------------------------------------------------------------

void PhysicsWorld::TeleportBody(int slot)
{
    BodyRecord& record = _bodies[slot];
    const SceneObject& object = *record.object;
    const Transform& transform = object.GetTransform();
    record.body->SetTransform(ToBox2D(transform.Position()), transform.Rotation() * DEGREES_TO_RADIANS);
    const Vector2 displacement = transform.Position() - record.position;
    const float turn = std::fabs(record.body->GetAngle() - record.angle);
    record.position = transform.Position();
    record.angle = record.body->GetAngle();
    record.watch.Capture(object, nullptr);
    const float scale = transform.LossyScale();
    // The scale sizes the shapes and spaces the colliders of child objects.
    if (scale != record.scale)
    {
        record.scale = scale;
        for (const int collider : record.colliders)
        {
            _colliders[collider].shapeDirty = true;
        }
    }
    BodyMoved(record, displacement, turn);
}

void PhysicsWorld::SyncTransforms()
{
    for (int slot = 0; slot < static_cast<int>(_bodies.size()); ++slot)
    {
        const BodyRecord& record = _bodies[slot];
        // An object being deactivated keeps its body until its own disable hook runs.
        if (record.rigidbody != nullptr && record.simulated && record.object->ActiveInHierarchy() &&
            record.watch.Check(*record.object) != TransformWatch::Change::None)
        {
            TeleportBody(slot);
        }
    }
    std::vector<PendingExit> exits;
    for (int slot = 0; slot < static_cast<int>(_colliders.size()); ++slot)
    {
        ColliderRecord& record = _colliders[slot];
        if (record.collider == nullptr || !IsQueryable(record))
        {
            continue;
        }
        const SceneObject& object = *record.object;
        if (record.attached)
        {
            const TransformWatch::Change change = record.watch.Check(object);
            if (change == TransformWatch::Change::Reparented)
            {
                record.attached = false;
            }
            else if (change == TransformWatch::Change::Moved)
            {
                record.watch.Capture(object, BodyObjectOf(record));
                record.shapeDirty = true;
            }
        }
        if (!record.attached)
        {
            Attach(slot);
        }
        if (object.Layer() != record.layer)
        {
            record.layer = object.Layer();
            if (record.fixture != nullptr)
            {
                record.fixture->Refilter();
            }
            Refile(slot);
        }
        if (!TakesPart(record))
        {
            LeaveTree(slot, exits);
            continue;
        }
        if (record.shapeDirty)
        {
            RebuildShape(slot);
        }
        else if (!record.proxy.IsValid())
        {
            MoveCollider(slot, Vector2::Zero(), 0.0f, true);
        }
    }
    DeliverExits(exits);
}

void PhysicsWorld::WriteBack()
{
    for (BodyRecord& record : _bodies)
    {
        if (record.rigidbody == nullptr || !record.simulated || !record.body->IsAwake() ||
            record.body->GetType() == b2_staticBody)
        {
            continue;
        }
        const Vector2 position = FromBox2D(record.body->GetPosition());
        const float angle = record.body->GetAngle();
        if (position == record.position && angle == record.angle)
        {
            continue;
        }
        Transform& transform = record.object->GetTransform();
        transform.SetPosition(position);
        if (angle != record.angle)
        {
            transform.SetRotation(angle * RADIANS_TO_DEGREES);
        }
        const Vector2 displacement = position - record.position;
        const float turn = std::fabs(angle - record.angle);
        record.position = position;
        record.angle = angle;
        record.watch.RefreshFirst();
        BodyMoved(record, displacement, turn);
    }
}

// ---- Stepping and reports ---------------------------------------------------------------------------

void PhysicsWorld::Step(float seconds)
{
    SyncTransforms();
    _world->Step(seconds, _settings.velocityIterations, _settings.positionIterations);
    WriteBack();
    _pairs->Update(_events);
    DeliverEvents();
}

template <class Resolve> void PhysicsWorld::CallTriggerHooks(bool enter, Resolve&& resolve)
{
    for (size_t index = 0;; ++index)
    {
        const auto [receiver, other] = resolve();
        if (receiver == nullptr)
        {
            return;
        }
        SceneObject& object = receiver->GetSceneObject();
        if (index >= object.ComponentCount())
        {
            return;
        }
        Component& component = object.GetComponentAt(index);
        if (!component.IsActiveAndEnabled())
        {
            continue;
        }
        Collider2D& otherCollider = *other;
        object.GetScene().CallHook(component, enter ? "OnTriggerEnter2D" : "OnTriggerExit2D",
                                   [&otherCollider, enter](Component& target)
                                   {
                                       if (enter)
                                       {
                                           target.OnTriggerEnter2D(otherCollider);
                                       }
                                       else
                                       {
                                           target.OnTriggerExit2D(otherCollider);
                                       }
                                   });
    }
}

void PhysicsWorld::DeliverEvents()
{
    std::vector<TriggerEvent> events;
    events.swap(_events);
    for (const TriggerEvent& event : events)
    {
        TriggerPair* pair = _pairs->Find(event.pair, event.generation);
        if (pair == nullptr || pair->told[event.side] == event.enter)
        {
            continue;
        }
        pair->told[event.side] = event.enter;
        CallTriggerHooks(event.enter,
                         [this, &event]() -> std::pair<Collider2D*, Collider2D*>
                         {
                             const TriggerPair* current = _pairs->Find(event.pair, event.generation);
                             if (current == nullptr || current->told[event.side] != event.enter)
                             {
                                 return {nullptr, nullptr};
                             }
                             const int receiver = _pairs->Member(event.pair, event.side);
                             const int other = _pairs->Member(event.pair, 1 - event.side);
                             return {_colliders[receiver].collider, _colliders[other].collider};
                         });
    }
}

void PhysicsWorld::DeliverExits(const std::vector<PendingExit>& exits)
{
    for (const PendingExit& exit : exits)
    {
        CallTriggerHooks(false,
                         [this, &exit]() -> std::pair<Collider2D*, Collider2D*>
                         {
                             const ColliderRecord& receiver = _colliders[exit.receiver];
                             if (receiver.generation != exit.generation || receiver.collider == nullptr ||
                                 !exit.other)
                             {
                                 return {nullptr, nullptr};
                             }
                             return {receiver.collider, exit.other.Get()};
                         });
    }
}

// ---- Queries ----------------------------------------------------------------------------------------

bool PhysicsWorld::IsQueryable(const ColliderRecord& record) const
{
    // A collider is registered only while enabled on an active object, but an object being deactivated
    // keeps its colliders until their own disable hooks run.
    return record.object->ActiveInHierarchy();
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vector2 center, float radius, uint32_t layerMask)
{
    SyncTransforms();
    std::vector<Collider2D*> found;
    if (!(radius >= 0.0f))
    {
        return found;
    }
    const Shape2D circle = Shape2D::Circle(center, radius);
    std::vector<int> slots;
    _tree->Query(layerMask, layerMask, circle.Bounds(),
                 [this, &circle, &slots](int slot)
                 {
                     ColliderRecord& record = _colliders[slot];
                     if (IsQueryable(record) && Shape2D::Overlap(circle, Detail::WorldShapeOf(record)))
                     {
                         slots.push_back(slot);
                     }
                     return true;
                 });
    std::sort(slots.begin(), slots.end(),
              [this](int a, int b) { return _colliders[a].serial < _colliders[b].serial; });
    found.reserve(slots.size());
    for (const int slot : slots)
    {
        found.push_back(_colliders[slot].collider);
    }
    return found;
}

Collider2D* PhysicsWorld::FirstContaining(Vector2 point, uint32_t layerMask)
{
    const ColliderRecord* best = nullptr;
    _tree->Query(layerMask, layerMask, Bounds2D{point, point},
                 [this, &best, point](int slot)
                 {
                     ColliderRecord& record = _colliders[slot];
                     if (IsQueryable(record) && Detail::WorldShapeOf(record).Contains(point) &&
                         (best == nullptr || record.serial < best->serial))
                     {
                         best = &record;
                     }
                     return true;
                 });
    return best != nullptr ? best->collider : nullptr;
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 point, uint32_t layerMask)
{
    SyncTransforms();
    return FirstContaining(point, layerMask);
}

std::optional<RaycastHit2D> PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance,
                                                  uint32_t layerMask)
{
    SyncTransforms();
    // Box2D asserts on a ray without length; such a ray is a point test.
    if (direction.SqrMagnitude() == 0.0f || !(distance > 0.0f))
    {
        Collider2D* collider = FirstContaining(origin, layerMask);
        if (collider == nullptr)
        {
            return std::nullopt;
        }
        return RaycastHit2D{collider, origin, Vector2::Zero(), 0.0f, 0.0f};
    }
    const float length = std::min(distance, MAX_RAY_LENGTH);
    const Vector2 end = origin + direction.Normalized() * length;
    const ColliderRecord* best = nullptr;
    ShapeHit bestHit;
    _tree->RayCast(layerMask, origin, end,
                   [&](int slot, float maxFraction)
                   {
                       ColliderRecord& record = _colliders[slot];
                       if (!IsQueryable(record))
                       {
                           return maxFraction;
                       }
                       const std::optional<ShapeHit> hit = Detail::WorldShapeOf(record).RayCast(origin, end);
                       if (hit && (best == nullptr || hit->fraction < bestHit.fraction ||
                                   (hit->fraction == bestHit.fraction && record.serial < best->serial)))
                       {
                           best = &record;
                           bestHit = *hit;
                       }
                       return best != nullptr ? std::max(bestHit.fraction, MIN_RAY_CLIP) : maxFraction;
                   });
    if (best == nullptr)
    {
        return std::nullopt;
    }
    return RaycastHit2D{best->collider, origin + (end - origin) * bestHit.fraction, bestHit.normal,
                        bestHit.fraction * length, bestHit.fraction};
}

} // namespace Engine
