#include "engine/physics/rigidbody_2d.h"

#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"

namespace Engine
{

Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : ComponentBase<Rigidbody2D>(other), _bodyType(other._bodyType), _velocity(other.Velocity()),
      _gravityScale(other._gravityScale), _mass(other._mass), _simulated(other._simulated),
      _freezeRotation(other._freezeRotation)
{
}

Rigidbody2D::~Rigidbody2D()
{
    if (_world != nullptr)
    {
        _world->RemoveBody(*this);
    }
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type)
{
    if (type == _bodyType)
    {
        return;
    }
    _bodyType = type;
    if (_world != nullptr)
    {
        _world->BodyTypeChanged(*this);
    }
}

Vector2 Rigidbody2D::Velocity() const
{
    return _world != nullptr ? _world->BodyVelocity(*this) : _velocity;
}

void Rigidbody2D::SetVelocity(Vector2 velocity)
{
    _velocity = velocity;
    if (_world != nullptr)
    {
        _world->SetBodyVelocity(*this, velocity);
    }
}

void Rigidbody2D::SetGravityScale(float scale)
{
    _gravityScale = scale;
    if (_world != nullptr)
    {
        _world->BodySettingsChanged(*this);
    }
}

void Rigidbody2D::SetSimulated(bool simulated)
{
    if (simulated == _simulated)
    {
        return;
    }
    _simulated = simulated;
    if (_world != nullptr)
    {
        _world->BodySimulatedChanged(*this);
    }
}

void Rigidbody2D::SetFreezeRotation(bool freeze)
{
    _freezeRotation = freeze;
    if (_world != nullptr)
    {
        _world->BodySettingsChanged(*this);
    }
}

void Rigidbody2D::SetMass(float mass)
{
    _mass = mass;
    if (_world != nullptr)
    {
        _world->BodySettingsChanged(*this);
    }
}

Vector2 Rigidbody2D::Position() const
{
    return GetTransform().Position();
}

void Rigidbody2D::OnEnable()
{
    if (PhysicsWorld* world = PhysicsWorld::Join(*this))
    {
        world->AddBody(*this);
    }
}

void Rigidbody2D::OnDisable()
{
    if (_world != nullptr)
    {
        _world->RemoveBody(*this);
    }
}

} // namespace Engine
