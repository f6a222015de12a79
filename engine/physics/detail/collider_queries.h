#pragma once

#include "engine/core/vector2.h"
#include "engine/physics/detail/physics_records.h"
#include "engine/physics/raycast_hit_2d.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine::Detail
{

class ColliderTree;

/// Exact questions about the colliders filed in the collider tree, answered from their current world
/// shapes. Ties go to the collider that joined the world first. The caller brings transforms in first.
class ColliderQueries
{
public:
    ColliderQueries(std::vector<ColliderRecord>& colliders, const ColliderTree& tree);

    /// Every collider on `layerMask` overlapping the circle, in joining order.
    std::vector<Collider2D*> OverlapCircle(Vector2 center, float radius, uint32_t layerMask);
    /// The collider on `layerMask` containing `point` that joined first, or null.
    Collider2D* FirstContaining(Vector2 point, uint32_t layerMask);
    /// The first collider on `layerMask` the ray meets within `distance`; a ray without direction or
    /// length is a point test.
    std::optional<RaycastHit2D> Raycast(Vector2 origin, Vector2 direction, float distance,
                                        uint32_t layerMask);

private:
    std::vector<ColliderRecord>& _colliders;
    const ColliderTree& _tree;
};

} // namespace Engine::Detail
