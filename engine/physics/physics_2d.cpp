#include "engine/physics/physics_2d.h"

#include "engine/core/log.h"

namespace Engine
{
namespace
{
bool s_warned = false;

PhysicsWorld* World()
{
    PhysicsWorld* world = PhysicsWorld::CurrentOrNull();
    if (world == nullptr && !s_warned)
    {
        s_warned = true;
        Log::Warning("Physics: a query was made without a physics world; it finds nothing");
    }
    return world;
}
} // namespace

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, uint32_t layerMask)
{
    PhysicsWorld* world = World();
    return world != nullptr ? world->OverlapCircleAll(center, radius, layerMask) : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, uint32_t layerMask)
{
    PhysicsWorld* world = World();
    return world != nullptr ? world->OverlapPoint(point, layerMask) : nullptr;
}

std::optional<RaycastHit2D> Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance,
                                               uint32_t layerMask)
{
    PhysicsWorld* world = World();
    return world != nullptr ? world->Raycast(origin, direction, distance, layerMask) : std::nullopt;
}

} // namespace Engine
