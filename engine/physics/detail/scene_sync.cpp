#include "engine/physics/detail/scene_sync.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/detail/box2d_bridge.h"
#include "engine/physics/detail/collider_filing.h"
#include "engine/physics/detail/trigger_delivery.h"
#include "engine/physics/detail/trigger_pairs.h"
#include "engine/physics/rigidbody_2d.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::Detail
{
namespace
{
void RemoveSlot(std::vector<int>& slots, int slot)
{
    const auto found = std::find(slots.begin(), slots.end(), slot);
    if (found != slots.end())
    {
        slots.erase(found);
    }
}
} // namespace

SceneSync::SceneSync(const PhysicsWorld& world, std::vector<ColliderRecord>& colliders,
                     std::vector<BodyRecord>& bodies, b2Body& ground, ColliderFiling& filing,
                     TriggerPairs& pairs, TriggerDelivery& delivery)
    : _world(world), _colliders(colliders), _bodies(bodies), _ground(ground), _filing(filing), _pairs(pairs),
      _delivery(delivery)
{
}

bool SceneSync::TakesPart(const ColliderRecord& record) const
{
    return record.body < 0 || _bodies[record.body].simulated;
}

const SceneObject* SceneSync::BodyObjectOf(const ColliderRecord& record) const
{
    return record.body >= 0 ? _bodies[record.body].object : nullptr;
}

void SceneSync::Attach(int slot)
{
    ColliderRecord& record = _colliders[slot];
    const SceneObject& object = *record.object;
    int body = -1;
    for (const SceneObject* current = &object; current != nullptr && body < 0; current = current->Parent())
    {
        for (const Rigidbody2D* rigidbody : current->GetComponents<Rigidbody2D>())
        {
            if (rigidbody->_world == &_world)
            {
                body = rigidbody->_slot;
                break;
            }
        }
    }
    const bool changed = body != record.body;
    if (changed)
    {
        Detach(slot);
        record.body = body;
        if (body >= 0)
        {
            _bodies[body].colliders.push_back(slot);
        }
    }
    record.staticBody = body < 0 || _bodies[body].rigidbody->BodyType() == RigidbodyType2D::Static;
    record.movingBody = body >= 0 ? _bodies[body].body : nullptr;
    record.attached = true;
    record.shapeDirty = true;
    if (changed && record.proxy.IsValid())
    {
        _pairs.Search(slot, true);
    }
    record.watch.Capture(object, BodyObjectOf(record));
}

void SceneSync::Detach(int slot)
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

void SceneSync::RebuildShape(int slot)
{
    ColliderRecord& record = _colliders[slot];
    // Where a filed collider's outline was until now, wherever its body has taken it.
    const bool filed = record.proxy.IsValid();
    const Shape2D before = filed ? WorldShapeOf(record) : Shape2D{};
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
        _filing.Refile(slot);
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
    // An outline that only moved or changed size counts as travel, as far as its points moved, so that
    // pairs well apart need no new test; a turn or a new kind is tested in full.
    const float shift =
        filed ? Shape2D::OutlineShift(before, WorldShapeOf(record)) : std::numeric_limits<float>::infinity();
    if (std::isfinite(shift))
    {
        _filing.Move(slot, Vector2::Zero(), shift, OutlineChange::Shifted);
    }
    else
    {
        _filing.Move(slot, Vector2::Zero(), 0.0f, OutlineChange::Changed);
    }
}

void SceneSync::CreateFixture(int slot)
{
    ColliderRecord& record = _colliders[slot];
    b2Body& owner = record.body >= 0 ? *_bodies[record.body].body : _ground;
    record.fixture = CreateSolidFixture(owner, record.localShape, record.layer);
    if (record.fixture != nullptr && record.body >= 0)
    {
        ApplyMass(owner, _bodies[record.body].rigidbody->Mass());
    }
}

void SceneSync::DestroyFixture(int slot)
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
        ApplyMass(*_bodies[record.body].body, _bodies[record.body].rigidbody->Mass());
    }
}

void SceneSync::BodyMoved(const BodyRecord& body, Vector2 displacement, float turn)
{
    const float distance = displacement.Magnitude();
    for (const int slot : body.colliders)
    {
        const ColliderRecord& record = _colliders[slot];
        if (!record.proxy.IsValid())
        {
            // Placed when filed.
            continue;
        }
        const float travel = distance + turn * record.reach;
        if (record.shapeDirty)
        {
            // Placed when rebuilt, which counts the change of outline from where it stood until then.
            _pairs.Moved(slot, travel, OutlineChange::None);
            continue;
        }
        _filing.Move(slot, displacement, travel,
                     turn != 0.0f && record.localShape.kind == Shape2D::Kind::Box ? OutlineChange::Changed
                                                                                  : OutlineChange::None);
    }
}

void SceneSync::LeaveTree(int slot, std::vector<PendingExit>& exits)
{
    std::vector<int> partners;
    _filing.Remove(slot, partners);
    for (const int partner : partners)
    {
        exits.push_back(
            {partner, _colliders[partner].generation, Ref<Collider2D>(_colliders[slot].collider)});
    }
}

void SceneSync::Teleport(int slot)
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

void SceneSync::Sync()
{
    for (int slot = 0; slot < static_cast<int>(_bodies.size()); ++slot)
    {
        const BodyRecord& record = _bodies[slot];
        // An object being deactivated keeps its body until its own disable hook runs.
        if (record.rigidbody != nullptr && record.simulated && record.object->ActiveInHierarchy() &&
            record.watch.Check(*record.object) != TransformWatch::Change::None)
        {
            Teleport(slot);
        }
    }
    std::vector<PendingExit> exits;
    for (int slot = 0; slot < static_cast<int>(_colliders.size()); ++slot)
    {
        const ColliderRecord& record = _colliders[slot];
        // An object being deactivated keeps its colliders until their own disable hooks run.
        if (record.collider == nullptr || !record.object->ActiveInHierarchy())
        {
            continue;
        }
        // Most colliders are as they were: filed, attached, on their layer, their chain unmoved.
        const SceneObject& object = *record.object;
        if (record.attached && !record.shapeDirty && record.proxy.IsValid() &&
            object.Layer() == record.layer && record.watch.Check(object) == TransformWatch::Change::None &&
            TakesPart(record))
        {
            continue;
        }
        SyncCollider(slot, exits);
    }
    _delivery.Deliver(exits);
}

void SceneSync::SyncCollider(int slot, std::vector<PendingExit>& exits)
{
    ColliderRecord& record = _colliders[slot];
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
            SetLayer(*record.fixture, record.layer);
        }
        _filing.Refile(slot);
    }
    if (!TakesPart(record))
    {
        LeaveTree(slot, exits);
        return;
    }
    if (record.shapeDirty)
    {
        RebuildShape(slot);
    }
    else if (!record.proxy.IsValid())
    {
        _filing.Move(slot, Vector2::Zero(), 0.0f, OutlineChange::Changed);
    }
}

void SceneSync::WriteBack()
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

} // namespace Engine::Detail
