#include "engine/physics/collider_tree.h"

namespace Engine::Detail
{

b2AABB ColliderTree::ToAabb(const Bounds2D& bounds)
{
    b2AABB aabb;
    aabb.lowerBound.Set(bounds.min.x, bounds.min.y);
    aabb.upperBound.Set(bounds.max.x, bounds.max.y);
    return aabb;
}

int ColliderTree::Add(int slot, const Bounds2D& bounds)
{
    return _tree.CreateProxy(ToAabb(bounds), reinterpret_cast<void*>(static_cast<intptr_t>(slot)));
}

bool ColliderTree::Move(int proxy, const Bounds2D& bounds, Vector2 displacement)
{
    return _tree.MoveProxy(proxy, ToAabb(bounds), b2Vec2(displacement.x, displacement.y));
}

void ColliderTree::Remove(int proxy)
{
    _tree.DestroyProxy(proxy);
}

bool ColliderTree::FatOverlap(int proxyA, int proxyB) const
{
    return b2TestOverlap(_tree.GetFatAABB(proxyA), _tree.GetFatAABB(proxyB));
}

Bounds2D ColliderTree::FatBounds(int proxy) const
{
    const b2AABB& aabb = _tree.GetFatAABB(proxy);
    return {{aabb.lowerBound.x, aabb.lowerBound.y}, {aabb.upperBound.x, aabb.upperBound.y}};
}

} // namespace Engine::Detail
