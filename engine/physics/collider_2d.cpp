#include "engine/physics/collider_2d.h"

#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace Engine
{

Collider2D::Collider2D(const Collider2D& other)
    : Component(other), _offset(other._offset), _isTrigger(other._isTrigger)
{
}

Collider2D::~Collider2D()
{
    if (_world != nullptr)
    {
        _world->RemoveCollider(*this);
    }
}

void Collider2D::SetOffset(Vector2 offset)
{
    _offset = offset;
    ShapeChanged();
}

void Collider2D::SetIsTrigger(bool isTrigger)
{
    _isTrigger = isTrigger;
    ShapeChanged();
}

Rigidbody2D* Collider2D::AttachedRigidbody() const
{
    if (_world != nullptr)
    {
        if (const std::optional<Rigidbody2D*> known = _world->AttachedBody(_slot))
        {
            return *known;
        }
    }
    for (const SceneObject* current = &GetSceneObject(); current != nullptr; current = current->Parent())
    {
        if (Rigidbody2D* rigidbody = current->GetComponent<Rigidbody2D>();
            rigidbody != nullptr && rigidbody->Enabled())
        {
            return rigidbody;
        }
    }
    return nullptr;
}

SceneObject& Collider2D::BodyObject() const
{
    const Rigidbody2D* rigidbody = AttachedRigidbody();
    return rigidbody != nullptr ? rigidbody->GetSceneObject() : GetSceneObject();
}

Shape2D Collider2D::WorldShape() const
{
    const Transform& transform = GetTransform();
    return ShapeAtScale(transform.LossyScale()).Placed(transform.Position(), transform.Rotation());
}

void Collider2D::ShapeChanged()
{
    if (_world != nullptr)
    {
        _world->ColliderChanged(*this);
    }
}

void Collider2D::OnEnable()
{
    if (PhysicsWorld* world = PhysicsWorld::Join(*this))
    {
        world->AddCollider(*this);
    }
}

void Collider2D::OnDisable()
{
    if (_world != nullptr)
    {
        _world->RemoveCollider(*this);
    }
}

} // namespace Engine
