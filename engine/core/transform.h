#pragma once

#include "engine/core/vector2.h"

namespace Engine
{

class SceneObject;

/// The placement of a scene object relative to its parent: position, uniform scale and rotation about
/// z (degrees, counter-clockwise). World values compose the parent chain; an object without parent has
/// equal local and world values.
class Transform
{
public:
    explicit Transform(SceneObject& owner) : _owner(&owner) {}

    SceneObject& GetSceneObject() const { return *_owner; }
    /// The parent's transform, or null for a root.
    Transform* Parent() const;

    Vector2 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector2 position) { _localPosition = position; }
    float LocalScale() const { return _localScale; }
    void SetLocalScale(float scale) { _localScale = scale; }
    float LocalRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees) { _localRotation = degrees; }

    Vector2 Position() const;
    void SetPosition(Vector2 position);
    /// The product of the scales up the chain.
    float LossyScale() const;
    float Rotation() const;
    void SetRotation(float degrees);

    /// A point in this object's local space, expressed in world space, and back.
    Vector2 TransformPoint(Vector2 localPoint) const;
    Vector2 InverseTransformPoint(Vector2 worldPoint) const;

    void Translate(Vector2 worldOffset) { SetPosition(Position() + worldOffset); }

private:
    /// The world position, scale and rotation, composed from the root down in one walk up the chain.
    struct World
    {
        Vector2 position;
        float scale;
        float rotation;
    };
    World WorldPlacement() const;

    SceneObject* _owner;
    Vector2 _localPosition;
    float _localScale = 1.0f;
    float _localRotation = 0.0f;
};

} // namespace Engine
