#pragma once

#include "engine/core/vector2.h"
#include "engine/physics/bounds_2d.h"

#include <box2d/b2_dynamic_tree.h>

#include <cstdint>

namespace Engine::Detail
{

/// The broad phase of every collider taking part in the world, solid or trigger: a bounding-volume
/// tree of slightly enlarged boxes, so that a collider moving a little does not touch the tree.
class ColliderTree
{
public:
    /// Adds the collider in `slot`; returns its proxy.
    int Add(int slot, const Bounds2D& bounds);
    /// Moves a proxy to `bounds`; true when its enlarged box had to change (new neighbours are possible).
    bool Move(int proxy, const Bounds2D& bounds, Vector2 displacement);
    void Remove(int proxy);
    /// Whether the enlarged boxes of two proxies overlap.
    bool FatOverlap(int proxyA, int proxyB) const;
    Bounds2D FatBounds(int proxy) const;

    /// Calls `visit(slot)` for every proxy whose enlarged box overlaps `bounds`, until it returns false.
    template <class Visit> void Query(const Bounds2D& bounds, Visit&& visit) const
    {
        struct Callback
        {
            const b2DynamicTree* tree;
            Visit* visit;
            bool QueryCallback(int32 proxy) { return (*visit)(SlotOf(*tree, proxy)); }
        } callback{&_tree, &visit};
        _tree.Query(&callback, ToAabb(bounds));
    }

    /// Calls `visit(slot, maxFraction)` for every proxy whose enlarged box the part of the segment from
    /// `start` to `end` still searched crosses; `visit` returns the fraction of the segment worth
    /// searching from then on (`maxFraction` to go on unchanged, 0 to stop).
    template <class Visit> void RayCast(Vector2 start, Vector2 end, Visit&& visit) const
    {
        struct Callback
        {
            const b2DynamicTree* tree;
            Visit* visit;
            float RayCastCallback(const b2RayCastInput& input, int32 proxy)
            {
                return (*visit)(SlotOf(*tree, proxy), input.maxFraction);
            }
        } callback{&_tree, &visit};
        b2RayCastInput input;
        input.p1.Set(start.x, start.y);
        input.p2.Set(end.x, end.y);
        input.maxFraction = 1.0f;
        _tree.RayCast(&callback, input);
    }

private:
    static b2AABB ToAabb(const Bounds2D& bounds);
    static int SlotOf(const b2DynamicTree& tree, int32 proxy)
    {
        return static_cast<int>(reinterpret_cast<intptr_t>(tree.GetUserData(proxy)));
    }

    b2DynamicTree _tree;
};

} // namespace Engine::Detail
