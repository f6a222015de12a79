#pragma once

#include "engine/physics/shape_2d.h"
#include "engine/physics/transform_watch.h"

#include <cstdint>
#include <vector>

class b2Body;
class b2Fixture;

namespace Engine
{

class Collider2D;
class Rigidbody2D;

namespace Detail
{

/// A collider's place in the collider tree: the tree of its layer and kind, and its proxy there.
struct TreeProxy
{
    int tree = -1;
    int id = -1;

    bool IsValid() const { return id >= 0; }
};

/// What the physics world keeps about one enabled collider.
struct ColliderRecord
{
    /// Null while the slot is free.
    Collider2D* collider = nullptr;
    /// Counts the uses of the slot, so that a stale reference to it can be told apart.
    uint32_t generation = 0;
    /// Order of joining the world; breaks ties between reports and query results.
    uint64_t serial = 0;

    /// The body slot it moves with, or -1 for a static collider.
    int body = -1;
    /// No body, or a static one: two such colliders never report to each other.
    bool staticBody = true;
    /// False until the body has been looked up again after a change of hierarchy.
    bool attached = false;
    /// Its object's transform, up to the body's object (or the root for a static collider).
    TransformWatch watch;
    /// The Box2D fixture of a solid collider (on the body, or on the world's ground body).
    b2Fixture* fixture = nullptr;

    int layer = 0;
    bool trigger = false;
    /// The shape must be recomputed from the component and the transforms.
    bool shapeDirty = true;
    /// The world shape must be recomputed from the local one and the body's placement.
    bool worldDirty = true;
    /// In the body's frame (in the world's for a static collider).
    Shape2D localShape;
    Shape2D worldShape;

    /// Its proxy in the collider tree; invalid while it takes no part (not yet placed, or its body is not
    /// simulated).
    TreeProxy proxy;
    /// The enlarged box it is filed under in the tree: it may move inside without new partners.
    Bounds2D fat;
    /// The room between its box and the filed box at the last look, and how far it moved since.
    float clearance = 0.0f;
    float travelSinceCheck = 0.0f;
    /// Queued to look for new partners in the collider tree.
    bool searching = false;
    /// The trigger pairs it is part of.
    std::vector<int> pairs;
};

/// What the physics world keeps about one enabled rigid body.
struct BodyRecord
{
    /// Null while the slot is free.
    Rigidbody2D* rigidbody = nullptr;
    b2Body* body = nullptr;
    /// Its object's transform up to the root.
    TransformWatch watch;
    /// The placement last read from or written to the object, to tell the body's own motion apart.
    Vector2 position;
    float angle = 0.0f;
    float scale = 1.0f;
    /// The collider slots attached to it.
    std::vector<int> colliders;
};

} // namespace Detail
} // namespace Engine
