#pragma once

#include "engine/core/component.h"
#include "engine/core/vector2.h"

namespace Engine
{

class PhysicsWorld;
namespace Detail
{
class SceneSync;
} // namespace Detail

/// How a body moves: dynamic bodies follow velocity, gravity and pushes; kinematic bodies follow their
/// velocity only and push dynamic ones aside; static bodies stay where their object is placed.
enum class RigidbodyType2D
{
    Dynamic,
    Kinematic,
    Static,
};

/// Makes its object a body of the physics world: the colliders on the object and below it (down to the
/// next `Rigidbody2D`) move with it. After each physics step the object's position (and rotation, unless
/// frozen) is written from the body; a position or rotation written to the object's transform moves the
/// body at once. While the component is enabled and its object active, the body is in the current
/// `PhysicsWorld`; settings made before that are applied when it joins.
class Rigidbody2D final : public ComponentBase<Rigidbody2D>
{
public:
    Rigidbody2D() = default;
    /// Copies the settings and the velocity; the copy joins a world when it is enabled.
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return _bodyType; }
    /// Takes effect at once; colliders that overlap before and after the change report no exit.
    void SetBodyType(RigidbodyType2D type);

    /// World units per second.
    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);

    /// Multiplies the world's gravity for this body (1 by default, 0 for none).
    float GravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);

    /// A body that is not simulated neither moves nor touches anything: its colliders leave the world
    /// (reporting exits) and its object can be placed freely, for instance under another object.
    bool Simulated() const { return _simulated; }
    void SetSimulated(bool simulated);

    /// Whether pushes may turn the body.
    bool FreezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool freeze);

    /// Mass in kilograms (1 by default), whatever the size of the colliders.
    float Mass() const { return _mass; }
    void SetMass(float mass);

    /// The body's position in the world (its object's position).
    Vector2 Position() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Detail::SceneSync;

    RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
    Vector2 _velocity;
    float _gravityScale = 1.0f;
    float _mass = 1.0f;
    bool _simulated = true;
    bool _freezeRotation = false;
    // The world this body is part of, and its slot there.
    PhysicsWorld* _world = nullptr;
    int _slot = -1;
};

} // namespace Engine
