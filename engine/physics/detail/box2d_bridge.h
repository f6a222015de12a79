#pragma once

#include "engine/core/vector2.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/shape_2d.h"

#include <box2d/box2d.h>

namespace Engine::Detail
{

inline b2Vec2 ToBox2D(Vector2 v)
{
    return {v.x, v.y};
}
inline Vector2 FromBox2D(const b2Vec2& v)
{
    return {v.x, v.y};
}
b2BodyType ToBox2D(RigidbodyType2D type);

/// Adds a solid fixture of `shape` (in the body's frame) on `layer` to `owner`; null when the shape is
/// thinner than Box2D can hold (the collider then pushes nothing).
b2Fixture* CreateSolidFixture(b2Body& owner, const Shape2D& shape, int layer);
/// The layer a solid fixture is on.
inline int LayerOf(b2Fixture& fixture)
{
    return static_cast<int>(fixture.GetUserData().pointer);
}
/// Moves a solid fixture to `layer`; Box2D filters its contacts again.
void SetLayer(b2Fixture& fixture, int layer);
/// Gives a dynamic body the mass `mass` whatever its fixtures' areas (Box2D leaves a body without
/// fixtures weightless, and so deaf to gravity); other bodies are left alone.
void ApplyMass(b2Body& body, float mass);

} // namespace Engine::Detail
