#pragma once

#include "engine/core/vector2.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit_2d.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace Engine
{

class Collider2D;

/// The queries of the current physics world, for game code. Without a world they find nothing (and log
/// that once).
class Physics2D
{
public:
    static constexpr uint32_t ALL_LAYERS = PhysicsWorld::ALL_LAYERS;

    /// See `PhysicsWorld::OverlapCircleAll`.
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius,
                                                     uint32_t layerMask = ALL_LAYERS);
    /// See `PhysicsWorld::OverlapPoint`.
    static Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = ALL_LAYERS);
    /// See `PhysicsWorld::Raycast`.
    static std::optional<RaycastHit2D> Raycast(Vector2 origin, Vector2 direction,
                                               float distance = std::numeric_limits<float>::infinity(),
                                               uint32_t layerMask = ALL_LAYERS);
};

} // namespace Engine
