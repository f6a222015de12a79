#pragma once

#include "engine/core/vector2.h"

namespace Engine
{

/// An axis-aligned rectangle in world units, from its lower-left corner `min` to its upper-right `max`.
struct Bounds2D
{
    Vector2 min;
    Vector2 max;

    Vector2 Center() const { return (min + max) * 0.5f; }
    /// Width and height.
    Vector2 Size() const { return max - min; }
    /// Half the size.
    Vector2 Extents() const { return Size() * 0.5f; }
    /// Whether `point` lies inside or on the edge.
    bool Contains(Vector2 point) const
    {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    /// Whether `other` lies wholly inside (edges may meet).
    bool Contains(const Bounds2D& other) const
    {
        return other.min.x >= min.x && other.max.x <= max.x && other.min.y >= min.y && other.max.y <= max.y;
    }
    /// Whether the two share a point.
    bool Overlaps(const Bounds2D& other) const
    {
        return other.min.x <= max.x && other.max.x >= min.x && other.min.y <= max.y && other.max.y >= min.y;
    }
    /// Grown by `amount` on every side.
    Bounds2D Expanded(float amount) const
    {
        return {min - Vector2{amount, amount}, max + Vector2{amount, amount}};
    }
};

} // namespace Engine
