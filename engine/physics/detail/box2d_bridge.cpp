#include "engine/physics/detail/box2d_bridge.h"

#include <cmath>

namespace Engine::Detail
{
namespace
{
// Box2D cannot hold a solid thinner than its contact tolerance.
constexpr float MIN_SOLID_EXTENT = b2_linearSlop;
} // namespace

b2BodyType ToBox2D(RigidbodyType2D type)
{
    switch (type)
    {
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    case RigidbodyType2D::Dynamic:
        break;
    }
    return b2_dynamicBody;
}

b2Fixture* CreateSolidFixture(b2Body& owner, const Shape2D& shape, int layer)
{
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef definition;
    definition.density = 1.0f;
    definition.friction = 0.0f;
    definition.userData.pointer = static_cast<uintptr_t>(layer);
    if (shape.kind == Shape2D::Kind::Box)
    {
        if (shape.halfExtents.x < MIN_SOLID_EXTENT || shape.halfExtents.y < MIN_SOLID_EXTENT)
        {
            return nullptr;
        }
        box.SetAsBox(shape.halfExtents.x, shape.halfExtents.y, ToBox2D(shape.center),
                     std::atan2(shape.axis.y, shape.axis.x));
        definition.shape = &box;
    }
    else
    {
        if (shape.radius < MIN_SOLID_EXTENT)
        {
            return nullptr;
        }
        circle.m_p = ToBox2D(shape.center);
        circle.m_radius = shape.radius;
        definition.shape = &circle;
    }
    return owner.CreateFixture(&definition);
}

void SetLayer(b2Fixture& fixture, int layer)
{
    fixture.GetUserData().pointer = static_cast<uintptr_t>(layer);
    fixture.Refilter();
}

void ApplyMass(b2Body& body, float mass)
{
    if (body.GetType() != b2_dynamicBody)
    {
        return;
    }
    body.ResetMassData();
    b2MassData data;
    body.GetMassData(&data);
    data.I = data.mass > 0.0f ? data.I * mass / data.mass : 0.0f;
    data.mass = mass;
    body.SetMassData(&data);
}

} // namespace Engine::Detail
