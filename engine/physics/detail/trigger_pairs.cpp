#include "engine/physics/detail/trigger_pairs.h"

#include "engine/physics/detail/collider_tree.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace Engine::Detail
{
namespace
{
constexpr double NEVER = std::numeric_limits<double>::infinity();

void RemoveValue(std::vector<int>& values, int value)
{
    const auto found = std::find(values.begin(), values.end(), value);
    if (found != values.end())
    {
        *found = values.back();
        values.pop_back();
    }
}
} // namespace

TriggerPairs::TriggerPairs(std::vector<ColliderRecord>& colliders, const CollisionMatrix& matrix,
                           const ColliderTree& tree)
    : _colliders(colliders), _matrix(matrix), _tree(tree)
{
}

void TriggerPairs::Track(int slot)
{
    const auto size = static_cast<size_t>(slot) + 1;
    if (size > _changes.size())
    {
        _travelled.resize(size + 1, 0.0);
        _changes.resize(size, 0);
        _filters.resize(size);
        _marks.resize(size, 0);
    }
}

void TriggerPairs::Change(int slot, uint8_t change)
{
    uint8_t& changes = _changes[slot];
    if (changes == 0)
    {
        _changedSlots.push_back(slot);
    }
    changes |= change;
}

void TriggerPairs::Search(int slot, bool refiltered)
{
    Track(slot);
    Change(slot, refiltered ? CHANGE_FILED | CHANGE_SHAPE : CHANGE_FILED);
    ColliderRecord& record = _colliders[slot];
    _filters[slot] = {record.body, record.layer, record.trigger, record.staticBody};
    if (!record.searching)
    {
        record.searching = true;
        _searchQueue.push_back(slot);
    }
}

bool TriggerPairs::MayTouch(int first, int second) const
{
    const TouchFilter& one = _filters[first];
    const TouchFilter& other = _filters[second];
    // Colliders of one body never meet, and neither do two that no body moves.
    return (one.trigger || other.trigger) && !(one.staticBody && other.staticBody) &&
           !(one.body >= 0 && one.body == other.body) && _matrix.Collides(one.layer, other.layer);
}

void TriggerPairs::Create(int first, int second)
{
    if (_colliders[second].serial < _colliders[first].serial)
    {
        std::swap(first, second);
    }
    int index;
    if (_freePairs.empty())
    {
        index = static_cast<int>(_pairs.size());
        _pairs.emplace_back();
        _watches.emplace_back();
        _evaluated.push_back(0);
    }
    else
    {
        index = _freePairs.back();
        _freePairs.pop_back();
    }
    TriggerPair& pair = _pairs[index];
    const uint32_t generation = pair.generation;
    pair = TriggerPair{};
    pair.generation = generation;
    _watches[index] = {first, second, -NEVER};
    _colliders[first].pairs.push_back(index);
    _colliders[second].pairs.push_back(index);
}

void TriggerPairs::Free(int pair)
{
    RemoveValue(_colliders[_watches[pair].a].pairs, pair);
    RemoveValue(_colliders[_watches[pair].b].pairs, pair);
    Release(pair);
}

void TriggerPairs::Release(int pair)
{
    _watches[pair] = {-1, -1, NEVER};
    ++_pairs[pair].generation;
    _freePairs.push_back(pair);
}

void TriggerPairs::FindPartners(int slot)
{
    ColliderRecord& record = _colliders[slot];
    // Marks the partners it has, so that each neighbour found costs one look.
    ++_searchStamp;
    _marks[slot] = _searchStamp;
    for (const int pair : record.pairs)
    {
        _marks[_watches[pair].a == slot ? _watches[pair].b : _watches[pair].a] = _searchStamp;
    }
    // Two solid colliders are Box2D's business: a solid one looks among triggers only.
    const uint32_t layers = _matrix.MaskOf(record.layer);
    _tree.Query(record.trigger ? layers : 0u, layers, record.fat,
                [this, slot](int other)
                {
                    if (_marks[other] != _searchStamp && MayTouch(slot, other))
                    {
                        _marks[other] = _searchStamp;
                        Create(slot, other);
                    }
                    return true;
                });
}

void TriggerPairs::Update(std::vector<TriggerEvent>& events)
{
    for (const int slot : _searchQueue)
    {
        ColliderRecord& record = _colliders[slot];
        record.searching = false;
        if (record.collider != nullptr && record.proxy.IsValid())
        {
            FindPartners(slot);
        }
    }
    _searchQueue.clear();

    const size_t firstEvent = events.size();
    EvaluateChanged(events);
    // The pairs of colliders that changed are done; the rest only wait for their colliders to travel. A
    // free pair reads the zero before the first slot against a threshold of never.
    // Evaluating a pair resizes neither array, so the walk keeps their addresses at hand.
    const double* travelled = _travelled.data() + 1;
    const PairWatch* watches = _watches.data();
    const int count = static_cast<int>(_watches.size());
    for (int index = 0; index < count; ++index)
    {
        const PairWatch& watch = watches[index];
        if (travelled[watch.a] + travelled[watch.b] >= watch.threshold)
        {
            Evaluate(index, 0, events);
        }
    }
    FreeDone();
    SortEvents(events.begin() + static_cast<std::ptrdiff_t>(firstEvent), events.end());
}

void TriggerPairs::FreeDone()
{
    std::sort(_done.begin(), _done.end());
    for (const int pair : _done)
    {
        Free(pair);
    }
    _done.clear();
}

void TriggerPairs::EvaluateChanged(std::vector<TriggerEvent>& events)
{
    ++_updateStamp;
    for (const int slot : _changedSlots)
    {
        for (const int index : _colliders[slot].pairs)
        {
            if (_evaluated[index] != _updateStamp)
            {
                _evaluated[index] = _updateStamp;
                const PairWatch& watch = _watches[index];
                Evaluate(index, _changes[watch.a] | _changes[watch.b], events);
            }
        }
    }
    for (const int slot : _changedSlots)
    {
        _changes[slot] = 0;
    }
    _changedSlots.clear();
}

void TriggerPairs::Evaluate(int index, uint8_t changes, std::vector<TriggerEvent>& events)
{
    TriggerPair& pair = _pairs[index];
    PairWatch& watch = _watches[index];
    ColliderRecord& first = _colliders[watch.a];
    ColliderRecord& second = _colliders[watch.b];
    const double travelled = Travelled(watch.a) + Travelled(watch.b);
    const bool wasCandidate = pair.near && pair.mayTouch;
    // Filed boxes move only when filed anew, and what may touch changes only with a full change.
    const bool full = pair.fresh || (changes & CHANGE_SHAPE) != 0;
    if (full || changes != 0)
    {
        pair.near = first.fat.Overlaps(second.fat);
    }
    if (full)
    {
        pair.mayTouch = MayTouch(watch.a, watch.b);
        pair.fresh = false;
    }
    bool touching = pair.touching;
    if (!pair.near || !pair.mayTouch)
    {
        touching = false;
        watch.threshold = NEVER;
    }
    else if (full || !wasCandidate || travelled >= watch.threshold)
    {
        const float separation = Shape2D::Separation(WorldShapeOf(first), WorldShapeOf(second));
        touching = separation <= 0.0f;
        watch.threshold = travelled + std::fabs(separation);
    }
    if (touching != pair.touching)
    {
        pair.touching = touching;
        events.push_back({index, pair.generation, 0, touching});
        events.push_back({index, pair.generation, 1, touching});
    }
    if (!pair.near && !touching && !pair.told[0] && !pair.told[1])
    {
        // Freed once the update is over; a threshold of never keeps the walk from it meanwhile.
        watch.threshold = NEVER;
        _done.push_back(index);
    }
}

void TriggerPairs::SortEvents(std::vector<TriggerEvent>::iterator begin,
                              std::vector<TriggerEvent>::iterator end) const
{
    const auto key = [this](const TriggerEvent& event)
    {
        const PairWatch& watch = _watches[event.pair];
        return std::make_tuple(event.enter, _colliders[watch.a].serial, _colliders[watch.b].serial,
                               event.side);
    };
    std::sort(begin, end, [&key](const TriggerEvent& x, const TriggerEvent& y) { return key(x) < key(y); });
}

TriggerPair* TriggerPairs::Find(int pair, uint32_t generation)
{
    TriggerPair& found = _pairs[pair];
    return found.generation == generation && _watches[pair].a >= 0 ? &found : nullptr;
}

void TriggerPairs::Detach(int slot, std::vector<int>& toldPartners)
{
    // Release() leaves the lists alone; this one is dropped whole.
    const std::vector<int> pairs = std::move(_colliders[slot].pairs);
    _colliders[slot].pairs.clear();
    for (const int index : pairs)
    {
        const int partnerSide = _watches[index].a == slot ? 1 : 0;
        const int partner = Member(index, partnerSide);
        if (_pairs[index].told[partnerSide])
        {
            toldPartners.push_back(partner);
        }
        RemoveValue(_colliders[partner].pairs, index);
        Release(index);
    }
}

} // namespace Engine::Detail
