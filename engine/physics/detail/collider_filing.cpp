#include "engine/physics/detail/collider_filing.h"

#include "engine/physics/detail/collider_tree.h"

#include <algorithm>

namespace Engine::Detail
{
namespace
{
// A collider is filed under its box grown by this much (and stretched ahead of its motion), so that
// walking units look for new partners every few dozen steps rather than every step.
constexpr float FAT_MARGIN = 0.5f;
constexpr float FAT_PREDICTION = 4.0f;
// A filed box that outgrows the collider's by more than this (the collider shrank) is refitted.
constexpr float FAT_LIMIT = 4.0f * FAT_MARGIN;

Bounds2D FatBounds(const Bounds2D& bounds, Vector2 displacement)
{
    Bounds2D fat = bounds.Expanded(FAT_MARGIN);
    // A jump (a placement) is no motion to predict; the stretch stays within what is refitted.
    const float reach = FAT_LIMIT - FAT_MARGIN;
    const Vector2 ahead{std::clamp(displacement.x * FAT_PREDICTION, -reach, reach),
                        std::clamp(displacement.y * FAT_PREDICTION, -reach, reach)};
    (ahead.x < 0.0f ? fat.min.x : fat.max.x) += ahead.x;
    (ahead.y < 0.0f ? fat.min.y : fat.max.y) += ahead.y;
    return fat;
}
} // namespace

ColliderFiling::ColliderFiling(std::vector<ColliderRecord>& colliders, ColliderTree& tree,
                               TriggerPairs& pairs)
    : _colliders(colliders), _tree(tree), _pairs(pairs)
{
}

void ColliderFiling::Refit(int slot, Vector2 displacement)
{
    ColliderRecord& record = _colliders[slot];
    if (!record.proxy.IsValid())
    {
        record.fat = WorldShapeOf(record).Bounds().Expanded(FAT_MARGIN);
        record.proxy = _tree.Add(slot, record.layer, record.trigger, record.fat);
        record.clearance = FAT_MARGIN;
        record.travelSinceCheck = 0.0f;
        _pairs.Search(slot, true);
    }
    else
    {
        // A rigid move shifts the box by no more than the distance moved, so the filed box is only looked
        // at again once the collider may have left it.
        const Bounds2D bounds = WorldShapeOf(record).Bounds();
        if (!record.fat.Contains(bounds) || !bounds.Expanded(FAT_LIMIT).Contains(record.fat))
        {
            record.fat = FatBounds(bounds, displacement);
            _tree.Move(record.proxy, record.fat);
            _pairs.Search(slot, false);
        }
        record.clearance = std::min({bounds.min.x - record.fat.min.x, bounds.min.y - record.fat.min.y,
                                     record.fat.max.x - bounds.max.x, record.fat.max.y - bounds.max.y});
        record.travelSinceCheck = 0.0f;
    }
}

void ColliderFiling::Refile(int slot)
{
    ColliderRecord& record = _colliders[slot];
    if (record.proxy.IsValid())
    {
        _tree.Remove(record.proxy);
        record.proxy = _tree.Add(slot, record.layer, record.trigger, record.fat);
        _pairs.Search(slot, true);
    }
}

void ColliderFiling::Remove(int slot, std::vector<int>& toldPartners)
{
    ColliderRecord& record = _colliders[slot];
    if (record.proxy.IsValid())
    {
        _tree.Remove(record.proxy);
        record.proxy = {};
        _pairs.Detach(slot, toldPartners);
    }
}

} // namespace Engine::Detail
