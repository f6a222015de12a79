#pragma once

#include "engine/physics/collision_matrix.h"
#include "engine/physics/detail/physics_records.h"

#include <cstdint>
#include <vector>

namespace Engine::Detail
{

class ColliderTree;

/// The state of two colliders near each other, at least one of them a trigger, whose overlap is being
/// followed. Which colliders they are is `TriggerPairs::Member`.
struct TriggerPair
{
    uint32_t generation = 0;
    /// The exact shapes overlapped at the last test.
    bool touching = false;
    /// Whether side 0 (the collider that joined first) and side 1 have been told that the overlap began
    /// (and not yet that it ended).
    bool told[2] = {false, false};
    /// Their filed boxes overlap.
    bool near = false;
    /// Their layers, bodies and trigger flags let them touch.
    bool mayTouch = false;
    /// Made since the last update: not tested yet.
    bool fresh = true;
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
/// candidate pairs come from the collider tree when a collider is filed anew, and a pair is tested
/// exactly once its two colliders have together moved farther than they were apart (or overlapping) at
/// its last test, a change of outline without a turn counting as a move of its points. After each step
/// only the pairs of colliders that changed are visited; the rest cost one comparison of travel.
class TriggerPairs
{
public:
    TriggerPairs(std::vector<ColliderRecord>& colliders, const CollisionMatrix& matrix,
                 const ColliderTree& tree);

    /// The collider in `slot` was filed anew: look for new partners in the next update. With `refiltered`
    /// what it may touch changed as well (layer, trigger flag, body or body type).
    void Search(int slot, bool refiltered);
    /// The collider in `slot` moved by `distance` at most (outline changes included), its outline changed
    /// as `outline` says.
    void Moved(int slot, float distance, OutlineChange outline)
    {
        _travelled[static_cast<size_t>(slot) + 1] += distance;
        if (outline != OutlineChange::None)
        {
            Change(slot, outline == OutlineChange::Changed ? CHANGE_SHAPE : CHANGE_OUTLINE);
        }
    }
    /// Finds new pairs, tests the pairs that may have changed and appends the begun and ended overlaps to
    /// `events`: ended ones first, then begun ones, each in the order the colliders joined the world.
    void Update(std::vector<TriggerEvent>& events);

    /// The pair `pair` if it still has generation `generation`, else null.
    TriggerPair* Find(int pair, uint32_t generation);
    /// The collider slot on `side` (0 or 1) of a live pair.
    int Member(int pair, int side) const { return side == 0 ? _watches[pair].a : _watches[pair].b; }
    /// Forgets every pair of the collider in `slot`; appends to `toldPartners` the partners that had been
    /// told they overlap it.
    void Detach(int slot, std::vector<int>& toldPartners);

    /// Pairs being followed.
    size_t Count() const { return _pairs.size() - _freePairs.size(); }

private:
    /// What the walk after every step reads of a pair, kept apart from the rest so that it stays small:
    /// the two collider slots (-1 while free) and how far the two must have travelled together before
    /// their overlap can have changed (never, while free).
    struct PairWatch
    {
        int a = -1;
        int b = -1;
        double threshold = 0.0;
    };
    /// Filed anew: its pairs' filed boxes must be compared again.
    static constexpr uint8_t CHANGE_FILED = 1;
    /// Turned, of another kind or refiltered: its pairs must be tested again in full.
    static constexpr uint8_t CHANGE_SHAPE = 2;
    /// Moved or resized without turning, which counts as travel; its pairs apart are looked at (and
    /// dropped once both sides have been told the overlap ended) as at any change.
    static constexpr uint8_t CHANGE_OUTLINE = 4;

    /// What decides whether two colliders may touch, copied out of the records when they look for
    /// partners, so that the walks need not reach the records.
    struct TouchFilter
    {
        int body = -1;
        int layer = 0;
        bool trigger = false;
        bool staticBody = true;
    };

    bool MayTouch(int first, int second) const;
    void Create(int first, int second);
    void FindPartners(int slot);
    double Travelled(int slot) const { return _travelled[static_cast<size_t>(slot) + 1]; }
    /// Evaluates every pair of a collider that changed in this step, each once.
    void EvaluateChanged(std::vector<TriggerEvent>& events);
    void Evaluate(int pair, uint8_t changes, std::vector<TriggerEvent>& events);
    /// Takes the pair out of both colliders' lists and frees it.
    void Free(int pair);
    /// Frees the pairs found done in this update, in the order of their slots, so that the colliders'
    /// lists (whose order removals report exits in) come out the same however the pairs were reached.
    void FreeDone();
    /// Frees the pair slot (the colliders' lists are the caller's business).
    void Release(int pair);
    void Track(int slot);
    void Change(int slot, uint8_t change);
    void SortEvents(std::vector<TriggerEvent>::iterator begin, std::vector<TriggerEvent>::iterator end) const;

    std::vector<ColliderRecord>& _colliders;
    const CollisionMatrix& _matrix;
    const ColliderTree& _tree;
    std::vector<TriggerPair> _pairs;
    std::vector<PairWatch> _watches;
    std::vector<int> _freePairs;
    std::vector<int> _searchQueue;
    // Per collider slot, apart from the records so that the walks stay in cache. The distance each has
    // travelled since the world began sits one place up, after a zero that free pairs (slots -1) read.
    std::vector<double> _travelled{0.0};
    /// What changed in this step (`CHANGE_` bits).
    std::vector<uint8_t> _changes;
    std::vector<TouchFilter> _filters;
    /// The search that last saw the slot as a partner of the collider searching.
    std::vector<uint32_t> _marks;
    std::vector<int> _changedSlots;
    uint32_t _searchStamp = 0;
    /// Per pair, the update that last evaluated it for a change.
    std::vector<uint32_t> _evaluated;
    std::vector<int> _done;
    uint32_t _updateStamp = 0;
};

} // namespace Engine::Detail
