#include "engine/physics/shape_2d.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Engine
{
namespace
{

Vector2 Perpendicular(Vector2 v)
{
    return {-v.y, v.x};
}

/// `v` turned by the rotation whose x axis points along `rotation`.
Vector2 Turned(Vector2 v, Vector2 rotation)
{
    return {v.x * rotation.x - v.y * rotation.y, v.x * rotation.y + v.y * rotation.x};
}

/// A world point in a box's own frame.
Vector2 IntoBox(const Shape2D& box, Vector2 point)
{
    const Vector2 offset = point - box.center;
    return {Vector2::Dot(offset, box.axis), Vector2::Dot(offset, Perpendicular(box.axis))};
}

/// Half the length of a box's shadow on a unit direction.
float ProjectedRadius(const Shape2D& box, Vector2 direction)
{
    return box.halfExtents.x * std::fabs(Vector2::Dot(box.axis, direction)) +
           box.halfExtents.y * std::fabs(Vector2::Dot(Perpendicular(box.axis), direction));
}

float CircleBoxSeparation(const Shape2D& circle, const Shape2D& box)
{
    const Vector2 local = IntoBox(box, circle.center);
    const Vector2 nearest{std::clamp(local.x, -box.halfExtents.x, box.halfExtents.x),
                          std::clamp(local.y, -box.halfExtents.y, box.halfExtents.y)};
    if (nearest != local)
    {
        return (local - nearest).Magnitude() - circle.radius;
    }
    // The centre is inside: it must first reach the nearest edge, then clear the radius.
    const float inset =
        std::min(box.halfExtents.x - std::fabs(local.x), box.halfExtents.y - std::fabs(local.y));
    return -(inset + circle.radius);
}

float BoxSeparation(const Shape2D& a, const Shape2D& b)
{
    // Two rectangles are apart exactly when their shadows are apart on one of their four edge
    // directions; the widest gap bounds their distance, the narrowest overlap how far they must move.
    const Vector2 offset = b.center - a.center;
    float separation = -std::numeric_limits<float>::infinity();
    for (const Vector2 direction : {a.axis, Perpendicular(a.axis), b.axis, Perpendicular(b.axis)})
    {
        separation = std::max(separation, std::fabs(Vector2::Dot(offset, direction)) -
                                              ProjectedRadius(a, direction) - ProjectedRadius(b, direction));
    }
    return separation;
}

/// A hit for a segment that starts inside a shape.
ShapeHit StartsInside(Vector2 start, Vector2 end)
{
    return {0.0f, -(end - start).Normalized()};
}

std::optional<ShapeHit> RayCastCircle(const Shape2D& circle, Vector2 start, Vector2 end)
{
    const Vector2 fromCenter = start - circle.center;
    const float c = fromCenter.SqrMagnitude() - circle.radius * circle.radius;
    if (c <= 0.0f)
    {
        return StartsInside(start, end);
    }
    const Vector2 direction = end - start;
    const float a = direction.SqrMagnitude();
    const float b = Vector2::Dot(fromCenter, direction);
    const float discriminant = b * b - a * c;
    if (a <= 0.0f || b >= 0.0f || discriminant < 0.0f)
    {
        return std::nullopt;
    }
    const float fraction = (-b - std::sqrt(discriminant)) / a;
    if (fraction > 1.0f)
    {
        return std::nullopt;
    }
    return ShapeHit{fraction, (fromCenter + direction * fraction).Normalized()};
}

std::optional<ShapeHit> RayCastBox(const Shape2D& box, Vector2 start, Vector2 end)
{
    const Vector2 localStart = IntoBox(box, start);
    const Vector2 localEnd = IntoBox(box, end);
    const float starts[2] = {localStart.x, localStart.y};
    const float deltas[2] = {localEnd.x - localStart.x, localEnd.y - localStart.y};
    const float halves[2] = {box.halfExtents.x, box.halfExtents.y};
    float enter = 0.0f;
    float leave = 1.0f;
    int hitAxis = -1;
    float hitSign = 0.0f;
    for (int axis = 0; axis < 2; ++axis)
    {
        if (deltas[axis] == 0.0f)
        {
            if (std::fabs(starts[axis]) > halves[axis])
            {
                return std::nullopt;
            }
            continue;
        }
        float near = (-halves[axis] - starts[axis]) / deltas[axis];
        float far = (halves[axis] - starts[axis]) / deltas[axis];
        float sign = -1.0f;
        if (near > far)
        {
            std::swap(near, far);
            sign = 1.0f;
        }
        if (near > enter)
        {
            enter = near;
            hitAxis = axis;
            hitSign = sign;
        }
        leave = std::min(leave, far);
        if (enter > leave)
        {
            return std::nullopt;
        }
    }
    if (hitAxis < 0)
    {
        return StartsInside(start, end);
    }
    const Vector2 localNormal = hitAxis == 0 ? Vector2{hitSign, 0.0f} : Vector2{0.0f, hitSign};
    return ShapeHit{enter, Turned(localNormal, box.axis)};
}
} // namespace

Shape2D Shape2D::Circle(Vector2 center, float radius)
{
    Shape2D shape;
    shape.kind = Kind::Circle;
    shape.center = center;
    shape.radius = radius;
    return shape;
}

Shape2D Shape2D::Box(Vector2 center, Vector2 halfExtents, float degrees)
{
    Shape2D shape;
    shape.kind = Kind::Box;
    shape.center = center;
    shape.halfExtents = halfExtents;
    shape.axis = AxisAt(degrees);
    return shape;
}

Vector2 Shape2D::AxisAt(float degrees)
{
    const float radians = degrees * DEGREES_TO_RADIANS;
    return {std::cos(radians), std::sin(radians)};
}

Bounds2D Shape2D::Bounds() const
{
    if (kind == Kind::Circle)
    {
        return {center - Vector2{radius, radius}, center + Vector2{radius, radius}};
    }
    const Vector2 extents{ProjectedRadius(*this, Vector2::Right()), ProjectedRadius(*this, Vector2::Up())};
    return {center - extents, center + extents};
}

bool Shape2D::Contains(Vector2 point) const
{
    if (kind == Kind::Circle)
    {
        return (point - center).SqrMagnitude() <= radius * radius;
    }
    const Vector2 local = IntoBox(*this, point);
    return std::fabs(local.x) <= halfExtents.x && std::fabs(local.y) <= halfExtents.y;
}

std::optional<ShapeHit> Shape2D::RayCast(Vector2 start, Vector2 end) const
{
    return kind == Kind::Circle ? RayCastCircle(*this, start, end) : RayCastBox(*this, start, end);
}

Shape2D Shape2D::Placed(Vector2 position, Vector2 rotation) const
{
    Shape2D placed = *this;
    placed.center = Turned(center, rotation) + position;
    placed.axis = Turned(axis, rotation);
    return placed;
}

Shape2D Shape2D::Placed(Vector2 position, float degrees) const
{
    return Placed(position, AxisAt(degrees));
}

float Shape2D::Separation(const Shape2D& a, const Shape2D& b)
{
    if (a.kind == Kind::Circle && b.kind == Kind::Circle)
    {
        return (a.center - b.center).Magnitude() - a.radius - b.radius;
    }
    if (a.kind == Kind::Circle)
    {
        return CircleBoxSeparation(a, b);
    }
    if (b.kind == Kind::Circle)
    {
        return CircleBoxSeparation(b, a);
    }
    return BoxSeparation(a, b);
}

bool Shape2D::Overlap(const Shape2D& a, const Shape2D& b)
{
    return Separation(a, b) <= 0.0f;
}

float Shape2D::OutlineShift(const Shape2D& from, const Shape2D& to)
{
    if (from.kind != to.kind || (from.kind == Kind::Box && from.axis != to.axis))
    {
        return std::numeric_limits<float>::infinity();
    }
    const float resize = from.kind == Kind::Circle ? std::fabs(to.radius - from.radius)
                                                   : (to.halfExtents - from.halfExtents).Magnitude();
    // Each point moves with the centre and away from it by the change of size; the margin covers rounding.
    constexpr float ROUNDING = 1e-3f;
    return ((to.center - from.center).Magnitude() + resize) * (1.0f + ROUNDING) + ROUNDING * ROUNDING;
}

} // namespace Engine
