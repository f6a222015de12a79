#pragma once

#include "engine/core/component.h"
#include "engine/core/vector2.h"
#include "engine/physics/bounds_2d.h"
#include "engine/physics/shape_2d.h"

namespace Engine
{

class PhysicsWorld;
namespace Detail
{
class SceneSync;
} // namespace Detail
class Rigidbody2D;
class SceneObject;

/// A shape of the physics world on its object, on the object's layer. A solid collider pushes and is
/// pushed by the colliders whose layers touch its layer; a trigger collider pushes nothing and reports
/// `OnTriggerEnter2D`/`OnTriggerExit2D` to the components of both objects when it starts and stops
/// overlapping another collider (solid or trigger) whose layer touches its own. Reports come after the
/// physics step, in a fixed order; each names the other party's collider, whose `BodyObject` is the
/// object that moves it. Disabling the collider, or deactivating or destroying its object, reports the
/// exit to the other party at once. The object's scale applies to the shape.
class Collider2D : public Component
{
public:
    ~Collider2D() override;

    /// Centre of the shape in the object's own space (scaled with the object).
    Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 offset);

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);

    /// The enabled `Rigidbody2D` on this object or its nearest ancestor that has one, or null for a
    /// collider that does not move with a body (a static collider).
    Rigidbody2D* AttachedRigidbody() const;
    /// The object of `AttachedRigidbody`, or this collider's own object when there is none.
    SceneObject& BodyObject() const;

    /// The shape placed in the world as the object's transform says now.
    Shape2D WorldShape() const;
    /// The world-space rectangle around the shape as authored, times the object's scale.
    Bounds2D Bounds() const { return WorldShape().Bounds(); }

    /// The shape in the object's own unrotated frame with the object's scale `scale` applied.
    virtual Shape2D ShapeAtScale(float scale) const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider2D() = default;
    /// Copies the shape settings; the copy joins a world when it is enabled.
    Collider2D(const Collider2D& other);

    /// Tells the world the shape has changed (a size, radius or offset was set).
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class Detail::SceneSync;

    Vector2 _offset;
    bool _isTrigger = false;
    // The world this collider is part of, and its slot there.
    PhysicsWorld* _world = nullptr;
    int _slot = -1;
};

} // namespace Engine
