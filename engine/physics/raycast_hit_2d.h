#pragma once

#include "engine/core/vector2.h"

namespace Engine
{

class Collider2D;

/// Where a ray met a collider first.
struct RaycastHit2D
{
    Collider2D* collider = nullptr;
    /// The world point of contact (the ray's origin when the ray started inside the collider).
    Vector2 point;
    /// The collider's outward surface normal there (pointing back along the ray when it started inside,
    /// zero for a ray without length).
    Vector2 normal;
    /// From the origin to `point`, in world units.
    float distance = 0.0f;
    /// `distance` as a fraction of the ray's length.
    float fraction = 0.0f;
};

} // namespace Engine
