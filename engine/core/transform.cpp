#include "engine/core/transform.h"

#include "engine/core/scene_object.h"

namespace Engine
{

Transform* Transform::Parent() const
{
    SceneObject* parent = _owner->Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

Transform::World Transform::WorldPlacement() const
{
    const Transform* parent = Parent();
    if (parent == nullptr)
    {
        return {_localPosition, _localScale, _localRotation};
    }
    const World above = parent->WorldPlacement();
    return {above.position + Vector2::Rotate(_localPosition * above.scale, above.rotation),
            above.scale * _localScale, above.rotation + _localRotation};
}

Vector2 Transform::Position() const
{
    return WorldPlacement().position;
}

void Transform::SetPosition(Vector2 position)
{
    const Transform* parent = Parent();
    _localPosition = parent != nullptr ? parent->InverseTransformPoint(position) : position;
}

float Transform::LossyScale() const
{
    const Transform* parent = Parent();
    return parent != nullptr ? parent->LossyScale() * _localScale : _localScale;
}

float Transform::Rotation() const
{
    const Transform* parent = Parent();
    return parent != nullptr ? parent->Rotation() + _localRotation : _localRotation;
}

void Transform::SetRotation(float degrees)
{
    const Transform* parent = Parent();
    _localRotation = parent != nullptr ? degrees - parent->Rotation() : degrees;
}

Vector2 Transform::TransformPoint(Vector2 localPoint) const
{
    const World world = WorldPlacement();
    return world.position + Vector2::Rotate(localPoint * world.scale, world.rotation);
}

Vector2 Transform::InverseTransformPoint(Vector2 worldPoint) const
{
    const World world = WorldPlacement();
    const Vector2 unrotated = Vector2::Rotate(worldPoint - world.position, -world.rotation);
    return world.scale != 0.0f ? unrotated / world.scale : unrotated;
}

} // namespace Engine
