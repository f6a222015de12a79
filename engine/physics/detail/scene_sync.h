#pragma once

#include "engine/core/vector2.h"
#include "engine/physics/detail/physics_records.h"

#include <vector>

class b2Body;

namespace Engine
{

class PhysicsWorld;

namespace Detail
{

class ColliderFiling;
class TriggerDelivery;
class TriggerPairs;
struct PendingExit;

/// Keeps Box2D and the collider tree in step with the scene: takes in transforms written, shapes changed
/// and objects re-parented (attaching each collider to its nearest body, rebuilding fixtures), moves
/// bodies placed by game code, and writes the bodies' placements back to their objects after a step.
/// The scene gives no notice of such changes; each sync compares what it recorded.
class SceneSync
{
public:
    SceneSync(const PhysicsWorld& world, std::vector<ColliderRecord>& colliders,
              std::vector<BodyRecord>& bodies, b2Body& ground, ColliderFiling& filing, TriggerPairs& pairs,
              TriggerDelivery& delivery);

    /// Takes in everything the scene changed since the last sync; reports exits for colliders that stopped
    /// taking part (their body stopped being simulated under them).
    void Sync();
    /// Writes the placements of bodies that Box2D moved back to their objects, and moves their colliders.
    void WriteBack();
    /// Moves the body in `slot` to where its object is.
    void Teleport(int slot);
    /// Detaches the collider in `slot` from its body and drops its fixture.
    void Detach(int slot);
    /// Takes the collider out of the tree; queues exits for the partners told of an overlap with it.
    void LeaveTree(int slot, std::vector<PendingExit>& exits);

private:
    bool TakesPart(const ColliderRecord& record) const;
    const SceneObject* BodyObjectOf(const ColliderRecord& record) const;
    /// Takes in what changed about the collider in `slot` (active, with a body taking part).
    void SyncCollider(int slot, std::vector<PendingExit>& exits);
    /// Looks up the body the collider moves with: the nearest enabled `Rigidbody2D` up the hierarchy.
    void Attach(int slot);
    /// Recomputes the collider's shape in its body's frame and rebuilds its fixture.
    void RebuildShape(int slot);
    void CreateFixture(int slot);
    void DestroyFixture(int slot);
    /// Moves the colliders of a body that moved by `displacement` and turned by `turn` radians.
    void BodyMoved(const BodyRecord& body, Vector2 displacement, float turn);

    const PhysicsWorld& _world;
    std::vector<ColliderRecord>& _colliders;
    std::vector<BodyRecord>& _bodies;
    b2Body& _ground;
    ColliderFiling& _filing;
    TriggerPairs& _pairs;
    TriggerDelivery& _delivery;
};

} // namespace Detail
} // namespace Engine
