#pragma once

#include "engine/physics/collision_matrix.h"
#include "engine/physics/physics_records.h"

#include <cstdint>
#include <vector>

namespace Engine::Detail
{

class ColliderTree;

/// Two colliders near each other, at least one of them a trigger, whose overlap is being followed.
struct TriggerPair
{
    /// Collider slots; `a` joined the world first. -1 while the pair slot is free.
    int a = -1;
    int b = -1;
    uint32_t generation = 0;
    /// The exact shapes overlapped at the last look.
    bool touching = false;
    /// Whether side 0 (`a`) and side 1 (`b`) have been told that the overlap began (and not yet that it
    /// ended).
    bool told[2] = {false, false};
    /// The update that last looked at the pair.
    uint64_t stamp = 0;
};

/// A report to deliver: the overlap of a pair began or ended, to be told to one of its two colliders.
struct TriggerEvent
{
    int pair;
    uint32_t generation;
    int side;
    bool enter;
};

/// Follows which colliders overlap among those a trigger is involved in, without Box2D contacts:
/// candidate pairs come from the collider tree when a collider moves out of its enlarged box, and
/// every pair with a moved member is tested exactly after each step.
class TriggerPairs
{
public:
    TriggerPairs(std::vector<ColliderRecord>& colliders, const CollisionMatrix& matrix,
                 const ColliderTree& tree);

    /// The collider in `slot` may have new neighbours: look for them in the next update.
    void Search(int slot);
    /// The collider in `slot` moved, changed shape or changed what it may touch: test its pairs again.
    void Moved(int slot);
    /// Finds new pairs, tests the pairs of moved colliders and appends the begun and ended overlaps to
    /// `events`: ended ones first, then begun ones, each in the order the colliders joined the world.
    void Update(std::vector<TriggerEvent>& events);

    /// The pair `pair` if it still has generation `generation`, else null.
    TriggerPair* Find(int pair, uint32_t generation);
    /// Forgets every pair of the collider in `slot`; appends to `toldPartners` the partners that had been
    /// told they overlap it.
    void Detach(int slot, std::vector<int>& toldPartners);

    /// Pairs being followed.
    size_t Count() const { return _pairs.size() - _freePairs.size(); }

private:
    bool MayTouch(const ColliderRecord& first, const ColliderRecord& second) const;
    bool Exists(int first, int second) const;
    void Create(int first, int second);
    void Evaluate(int pair, std::vector<TriggerEvent>& events);
    /// Takes the pair out of both colliders' lists and frees it.
    void Free(int pair);
    /// Frees the pair slot (the colliders' lists are the caller's business).
    void Release(int pair);
    void SortEvents(std::vector<TriggerEvent>::iterator begin, std::vector<TriggerEvent>::iterator end) const;

    std::vector<ColliderRecord>& _colliders;
    const CollisionMatrix& _matrix;
    const ColliderTree& _tree;
    std::vector<TriggerPair> _pairs;
    std::vector<int> _freePairs;
    std::vector<int> _searchQueue;
    std::vector<int> _movedSlots;
    std::vector<int> _toEvaluate;
    uint64_t _stamp = 0;
};

} // namespace Engine::Detail
