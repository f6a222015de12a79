#include "engine/physics/detail/collider_queries.h"

#include "engine/physics/detail/collider_tree.h"

#include <algorithm>

namespace Engine::Detail
{
namespace
{
// Rays "without end" are cut here so that the tree's arithmetic stays finite.
constexpr float MAX_RAY_LENGTH = 1.0e6f;
// Keeps a ray search going past a hit at its very start, so that ties there can still be broken.
constexpr float MIN_RAY_CLIP = 1.0e-6f;
} // namespace

ColliderQueries::ColliderQueries(std::vector<ColliderRecord>& colliders, const ColliderTree& tree)
    : _colliders(colliders), _tree(tree)
{
}

std::vector<Collider2D*> ColliderQueries::OverlapCircle(Vector2 center, float radius, uint32_t layerMask)
{
    std::vector<Collider2D*> found;
    if (!(radius >= 0.0f))
    {
        return found;
    }
    const Shape2D circle = Shape2D::Circle(center, radius);
    std::vector<int> slots;
    _tree.Query(layerMask, layerMask, circle.Bounds(),
                [this, &circle, &slots](int slot)
                {
                    ColliderRecord& record = _colliders[slot];
                    if (IsQueryable(record) && Shape2D::Overlap(circle, WorldShapeOf(record)))
                    {
                        slots.push_back(slot);
                    }
                    return true;
                });
    std::sort(slots.begin(), slots.end(),
              [this](int a, int b) { return _colliders[a].serial < _colliders[b].serial; });
    found.reserve(slots.size());
    for (const int slot : slots)
    {
        found.push_back(_colliders[slot].collider);
    }
    return found;
}

Collider2D* ColliderQueries::FirstContaining(Vector2 point, uint32_t layerMask)
{
    const ColliderRecord* best = nullptr;
    _tree.Query(layerMask, layerMask, Bounds2D{point, point},
                [this, &best, point](int slot)
                {
                    ColliderRecord& record = _colliders[slot];
                    if (IsQueryable(record) && WorldShapeOf(record).Contains(point) &&
                        (best == nullptr || record.serial < best->serial))
                    {
                        best = &record;
                    }
                    return true;
                });
    return best != nullptr ? best->collider : nullptr;
}

std::optional<RaycastHit2D> ColliderQueries::Raycast(Vector2 origin, Vector2 direction, float distance,
                                                     uint32_t layerMask)
{
    // Box2D asserts on a ray without length; such a ray is a point test.
    if (direction.SqrMagnitude() == 0.0f || !(distance > 0.0f))
    {
        Collider2D* collider = FirstContaining(origin, layerMask);
        if (collider == nullptr)
        {
            return std::nullopt;
        }
        return RaycastHit2D{collider, origin, Vector2::Zero(), 0.0f, 0.0f};
    }
    const float length = std::min(distance, MAX_RAY_LENGTH);
    const Vector2 end = origin + direction.Normalized() * length;
    const ColliderRecord* best = nullptr;
    ShapeHit bestHit;
    _tree.RayCast(layerMask, origin, end,
                  [&](int slot, float maxFraction)
                  {
                      ColliderRecord& record = _colliders[slot];
                      if (!IsQueryable(record))
                      {
                          return maxFraction;
                      }
                      const std::optional<ShapeHit> hit = WorldShapeOf(record).RayCast(origin, end);
                      if (hit && (best == nullptr || hit->fraction < bestHit.fraction ||
                                  (hit->fraction == bestHit.fraction && record.serial < best->serial)))
                      {
                          best = &record;
                          bestHit = *hit;
                      }
                      return best != nullptr ? std::max(bestHit.fraction, MIN_RAY_CLIP) : maxFraction;
                  });
    if (best == nullptr)
    {
        return std::nullopt;
    }
    return RaycastHit2D{best->collider, origin + (end - origin) * bestHit.fraction, bestHit.normal,
                        bestHit.fraction * length, bestHit.fraction};
}

} // namespace Engine::Detail
