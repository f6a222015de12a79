#include "engine/physics/detail/collider_tree.h"

namespace Engine::Detail
{

b2AABB ColliderTree::ToAabb(const Bounds2D& bounds)
{
    b2AABB aabb;
    aabb.lowerBound.Set(bounds.min.x, bounds.min.y);
    aabb.upperBound.Set(bounds.max.x, bounds.max.y);
    return aabb;
}

TreeProxy ColliderTree::Add(int slot, int layer, bool trigger, const Bounds2D& fat)
{
    const int tree = TreeOf(layer, trigger);
    const auto index = static_cast<size_t>(tree);
    ++_counts[index];
    _occupied |= uint64_t{1} << tree;
    return {tree,
            _trees[index].CreateProxy(ToAabb(fat), reinterpret_cast<void*>(static_cast<intptr_t>(slot)))};
}

void ColliderTree::Move(TreeProxy proxy, const Bounds2D& fat)
{
    _trees[static_cast<size_t>(proxy.tree)].MoveProxy(proxy.id, ToAabb(fat), b2Vec2_zero);
}

void ColliderTree::Remove(TreeProxy proxy)
{
    const auto index = static_cast<size_t>(proxy.tree);
    _trees[index].DestroyProxy(proxy.id);
    if (--_counts[index] == 0)
    {
        _occupied &= ~(uint64_t{1} << proxy.tree);
    }
}

} // namespace Engine::Detail
