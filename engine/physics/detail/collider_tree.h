#pragma once

#include "engine/core/layers.h"
#include "engine/core/vector2.h"
#include "engine/physics/bounds_2d.h"
#include "engine/physics/detail/physics_records.h"

#include <box2d/b2_dynamic_tree.h>

#include <array>
#include <cstdint>

namespace Engine::Detail
{

/// The broad phase of every collider taking part in the world: one bounding-volume tree per layer for
/// solid colliders and one for triggers, so that a search meets only what may touch (a solid collider
/// looks among triggers only). The boxes it holds are the callers' enlarged ("fat") boxes, which a
/// collider may move about in without touching the tree.
class ColliderTree
{
public:
    /// Adds the collider in `slot`, solid or trigger, on `layer` with the box `fat`.
    TreeProxy Add(int slot, int layer, bool trigger, const Bounds2D& fat);
    /// Gives a proxy a new box.
    void Move(TreeProxy proxy, const Bounds2D& fat);
    void Remove(TreeProxy proxy);

    /// Calls `visit(slot)` for every solid proxy on the layers of `solidLayers` and every trigger proxy on
    /// the layers of `triggerLayers` whose box overlaps `bounds`, until it returns false.
    template <class Visit>
    void Query(uint32_t solidLayers, uint32_t triggerLayers, const Bounds2D& bounds, Visit&& visit) const
    {
        struct Callback
        {
            const b2DynamicTree* tree;
            Visit* visit;
            bool stopped = false;
            bool QueryCallback(int32 proxy)
            {
                stopped = !(*visit)(SlotOf(*tree, proxy));
                return !stopped;
            }
        };
        const b2AABB aabb = ToAabb(bounds);
        for (uint64_t trees = TreesOf(solidLayers, triggerLayers); trees != 0; trees &= trees - 1)
        {
            Callback callback{&_trees[static_cast<size_t>(__builtin_ctzll(trees))], &visit};
            callback.tree->Query(&callback, aabb);
            if (callback.stopped)
            {
                return;
            }
        }
    }

    /// Calls `visit(slot, maxFraction)` for every proxy on the layers of `layerMask` whose box the part of
    /// the segment from `start` to `end` still searched crosses; `visit` returns the fraction of the
    /// segment worth searching from then on (`maxFraction` to go on unchanged).
    template <class Visit> void RayCast(uint32_t layerMask, Vector2 start, Vector2 end, Visit&& visit) const
    {
        struct Callback
        {
            const b2DynamicTree* tree;
            Visit* visit;
            float limit;
            float RayCastCallback(const b2RayCastInput& input, int32 proxy)
            {
                limit = (*visit)(SlotOf(*tree, proxy), input.maxFraction);
                return limit;
            }
        };
        b2RayCastInput input;
        input.p1.Set(start.x, start.y);
        input.p2.Set(end.x, end.y);
        input.maxFraction = 1.0f;
        for (uint64_t trees = TreesOf(layerMask, layerMask); trees != 0 && input.maxFraction > 0.0f;
             trees &= trees - 1)
        {
            Callback callback{&_trees[static_cast<size_t>(__builtin_ctzll(trees))], &visit,
                              input.maxFraction};
            callback.tree->RayCast(&callback, input);
            input.maxFraction = callback.limit;
        }
    }

private:
    static constexpr int TREE_COUNT = 2 * Layers::COUNT;

    /// Solid trees come first, then trigger trees, each in layer order.
    static int TreeOf(int layer, bool trigger) { return trigger ? Layers::COUNT + layer : layer; }
    uint64_t TreesOf(uint32_t solidLayers, uint32_t triggerLayers) const
    {
        return (uint64_t{solidLayers} | uint64_t{triggerLayers} << Layers::COUNT) & _occupied;
    }
    static b2AABB ToAabb(const Bounds2D& bounds);
    static int SlotOf(const b2DynamicTree& tree, int32 proxy)
    {
        return static_cast<int>(reinterpret_cast<intptr_t>(tree.GetUserData(proxy)));
    }

    std::array<b2DynamicTree, TREE_COUNT> _trees;
    std::array<int, TREE_COUNT> _counts{};
    /// One bit per tree that holds a proxy.
    uint64_t _occupied = 0;
};

} // namespace Engine::Detail
