#pragma once

#include "engine/core/vector2.h"
#include "engine/physics/bounds_2d.h"

#include <optional>

namespace Engine
{

/// Where a segment first meets a shape: the fraction of the way from its start and the outward normal
/// there. A segment that starts inside the shape meets it at fraction 0, facing back along the segment.
struct ShapeHit
{
    float fraction = 0.0f;
    Vector2 normal;
};

/// A collider's exact outline in one frame of reference: a circle, or a box turned by an angle. It has
/// no skin: two shapes overlap when they share a point, touching edges included.
struct Shape2D
{
    enum class Kind
    {
        Circle,
        Box,
    };

    Kind kind = Kind::Circle;
    Vector2 center;
    /// Half the width and height of a box, along its own axes.
    Vector2 halfExtents;
    /// Radius of a circle.
    float radius = 0.0f;
    /// The direction of a box's own x axis (unit length).
    Vector2 axis = Vector2::Right();

    static Shape2D Circle(Vector2 center, float radius);
    /// A box turned counter-clockwise by `degrees`.
    static Shape2D Box(Vector2 center, Vector2 halfExtents, float degrees);

    /// The smallest axis-aligned rectangle around the shape.
    Bounds2D Bounds() const;
    bool Contains(Vector2 point) const;
    /// Where the segment from `start` to `end` first meets the shape; nothing when it misses.
    std::optional<ShapeHit> RayCast(Vector2 start, Vector2 end) const;
    /// The shape moved by a rigid placement: turned by `rotation` (a unit direction of the placement's
    /// x axis) about the origin, then moved by `position`.
    Shape2D Placed(Vector2 position, Vector2 rotation) const;
    /// The same with the rotation given in degrees, counter-clockwise.
    Shape2D Placed(Vector2 position, float degrees) const;
    /// The unit direction of an x axis turned counter-clockwise by `degrees`.
    static Vector2 AxisAt(float degrees);

    /// Whether the two shapes share a point.
    static bool Overlap(const Shape2D& a, const Shape2D& b);
    /// How far apart the shapes are: when apart, a positive distance they are at least apart by; when
    /// overlapping, minus a distance they must at least move (without turning) to come apart.
    static float Separation(const Shape2D& a, const Shape2D& b);
    /// How far any point of the outline of `to` lies at most from the outline of `from` and back (rounded
    /// up): for two circles, or two boxes turned alike, the move of the centre plus the change of size;
    /// infinity for shapes of two kinds or boxes turned differently.
    static float OutlineShift(const Shape2D& from, const Shape2D& to);
};

} // namespace Engine
