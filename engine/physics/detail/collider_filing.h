#pragma once

#include "engine/core/vector2.h"
#include "engine/physics/detail/physics_records.h"
#include "engine/physics/detail/trigger_pairs.h"

#include <vector>

namespace Engine::Detail
{

class ColliderTree;

/// Keeps the collider tree in step with the colliders' world shapes: a collider is filed under a box a
/// little larger than itself (stretched ahead of its motion) and filed anew, with a search for new
/// partners, only once it may have left that box.
class ColliderFiling
{
public:
    ColliderFiling(std::vector<ColliderRecord>& colliders, ColliderTree& tree, TriggerPairs& pairs);

    /// The collider in `slot` moved by `displacement`, which took each of its points `distance` at most,
    /// and its outline changed as `outline` says. Files it when it is not filed yet; a changed outline is
    /// looked at against its filed box at once.
    void Move(int slot, Vector2 displacement, float distance, OutlineChange outline)
    {
        // Inline: bodies move their colliders every step, and most stay well inside their filed boxes.
        ColliderRecord& record = _colliders[slot];
        record.shapeStale = record.movingBody != nullptr;
        record.travelSinceCheck += distance;
        if (outline != OutlineChange::None || !record.proxy.IsValid() ||
            record.travelSinceCheck >= record.clearance)
        {
            Refit(slot, displacement);
        }
        _pairs.Moved(slot, distance, outline);
    }
    /// Files a filed collider again under its current layer and kind (solid or trigger).
    void Refile(int slot);
    /// Takes the collider out of the tree and out of its trigger pairs; appends to `toldPartners` the
    /// partners that had been told they overlap it.
    void Remove(int slot, std::vector<int>& toldPartners);

private:
    /// Files the collider, or looks whether it may have left its filed box and files it anew if so.
    void Refit(int slot, Vector2 displacement);

    std::vector<ColliderRecord>& _colliders;
    ColliderTree& _tree;
    TriggerPairs& _pairs;
};

} // namespace Engine::Detail
