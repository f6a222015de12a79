#include "engine/core/transform.h"

#include "engine/core/scene_object.h"

namespace Engine
{

Transform* Transform::Parent() const
{
    SceneObject* parent = _owner->Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

Vector2 Transform::Position() const
{
    const Transform* parent = Parent();
    return parent != nullptr ? parent->TransformPoint(_localPosition) : _localPosition;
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
    return Position() + Vector2::Rotate(localPoint * LossyScale(), Rotation());
}

Vector2 Transform::InverseTransformPoint(Vector2 worldPoint) const
{
    const float scale = LossyScale();
    const Vector2 unrotated = Vector2::Rotate(worldPoint - Position(), -Rotation());
    return scale != 0.0f ? unrotated / scale : unrotated;
}

} // namespace Engine
