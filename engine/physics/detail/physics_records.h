#pragma once

#include "engine/physics/detail/transform_watch.h"
#include "engine/physics/shape_2d.h"

#include <cstdint>
#include <vector>

class b2Body;
class b2Fixture;

namespace Engine
{

class Collider2D;
class Rigidbody2D;
class SceneObject;

namespace Detail
{

/// A collider's place in the collider tree: the tree of its layer and kind, and its proxy there.
struct TreeProxy
{
    int tree = -1;
    int id = -1;

    bool IsValid() const { return id >= 0; }
};

/// How a collider's outline changed with a move.
enum class OutlineChange
{
    /// It moved rigidly with its body, without turning.
    None,
    /// It moved or changed size without turning: its points moved no farther than the distance given.
    Shifted,
    /// It turned, or became another kind of shape.
    Changed,
};

/// What the physics world keeps about one enabled collider. The fields read at every step come first,
/// so that they share a cache line.
struct ColliderRecord
{
    /// Null while the slot is free.
    Collider2D* collider = nullptr;
    /// The collider's object.
    SceneObject* object = nullptr;
    /// The Box2D body it moves with (null for a static collider).
    const b2Body* movingBody = nullptr;
    /// The body slot it moves with, or -1 for a static collider.
    int body = -1;
    int layer = 0;
    /// Its proxy in the collider tree; invalid while it takes no part (not yet placed, or its body is not
    /// simulated).
    TreeProxy proxy;
    /// The room between its box and the filed box at the last look, and how far it moved since.
    float clearance = 0.0f;
    float travelSinceCheck = 0.0f;
    /// How far the shape's centre lies from the body's origin: a turn of the body by an angle moves it by
    /// at most that angle times this.
    float reach = 0.0f;
    /// Counts the uses of the slot, so that a stale reference to it can be told apart.
    uint32_t generation = 0;
    /// No body, or a static one: two such colliders never report to each other.
    bool staticBody = true;
    /// False until the body has been looked up again after a change of hierarchy.
    bool attached = false;
    bool trigger = false;
    /// The shape must be recomputed from the component and the transforms.
    bool shapeDirty = true;
    /// The body has moved since `worldShape` was placed.
    bool shapeStale = false;
    /// Queued to look for new partners in the collider tree.
    bool searching = false;

    /// Its object's transform, up to the body's object (or the root for a static collider).
    TransformWatch watch;
    /// The shape in the world as last placed (read it through `WorldShapeOf`).
    Shape2D worldShape;
    /// In the body's frame (in the world's for a static collider).
    Shape2D localShape;
    /// The enlarged box it is filed under in the tree: it may move inside without new partners.
    Bounds2D fat;
    /// The Box2D fixture of a solid collider (on the body, or on the world's ground body).
    b2Fixture* fixture = nullptr;
    /// Order of joining the world; breaks ties between reports and query results.
    uint64_t serial = 0;
    /// The trigger pairs it is part of.
    std::vector<int> pairs;
};

/// What the physics world keeps about one enabled rigid body.
struct BodyRecord
{
    /// Null while the slot is free.
    Rigidbody2D* rigidbody = nullptr;
    /// The body's object.
    SceneObject* object = nullptr;
    b2Body* body = nullptr;
    /// A copy of the component's flag.
    bool simulated = true;
    /// Its object's transform up to the root.
    TransformWatch watch;
    /// The placement last read from or written to the object, to tell the body's own motion apart.
    Vector2 position;
    float angle = 0.0f;
    float scale = 1.0f;
    /// The collider slots attached to it.
    std::vector<int> colliders;
};

/// The collider's shape in the world, placed after its body first if the body moved since.
const Shape2D& WorldShapeOf(ColliderRecord& record);
/// Whether queries may see the collider: it is registered only while enabled on an active object, but an
/// object being deactivated keeps its colliders until their own disable hooks run.
bool IsQueryable(const ColliderRecord& record);

} // namespace Detail
} // namespace Engine
