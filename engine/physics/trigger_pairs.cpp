#include "engine/physics/trigger_pairs.h"

#include "engine/physics/collider_tree.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace Engine::Detail
{
namespace
{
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
    if (static_cast<size_t>(slot) >= _travelled.size())
    {
        _travelled.resize(static_cast<size_t>(slot) + 1, 0.0);
        _forced.resize(static_cast<size_t>(slot) + 1, 0);
        _marks.resize(static_cast<size_t>(slot) + 1, 0);
    }
}

void TriggerPairs::Force(int slot)
{
    if (_forced[slot] == 0)
    {
        _forced[slot] = 1;
        _forcedSlots.push_back(slot);
    }
}

void TriggerPairs::Search(int slot)
{
    Track(slot);
    Force(slot);
    ColliderRecord& record = _colliders[slot];
    if (!record.searching)
    {
        record.searching = true;
        _searchQueue.push_back(slot);
    }
}

void TriggerPairs::Moved(int slot, float distance, bool reshaped)
{
    Track(slot);
    _travelled[slot] += distance;
    if (reshaped)
    {
        Force(slot);
    }
}

bool TriggerPairs::MayTouch(const ColliderRecord& first, const ColliderRecord& second) const
{
    // Colliders of one body never meet, and neither do two that no body moves.
    return (first.trigger || second.trigger) && !(first.staticBody && second.staticBody) &&
           !(first.body >= 0 && first.body == second.body) && _matrix.Collides(first.layer, second.layer);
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
    _watches[index] = {first, second, -std::numeric_limits<double>::infinity()};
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
    _watches[pair].a = _watches[pair].b = -1;
    ++_pairs[pair].generation;
    _freePairs.push_back(pair);
}

void TriggerPairs::Update(std::vector<TriggerEvent>& events)
{
    for (const int slot : _searchQueue)
    {
        ColliderRecord& record = _colliders[slot];
        record.searching = false;
        if (record.collider == nullptr || !record.proxy.IsValid())
        {
            continue;
        }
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
                        if (_marks[other] != _searchStamp && MayTouch(_colliders[slot], _colliders[other]))
                        {
                            _marks[other] = _searchStamp;
                            Create(slot, other);
                        }
                        return true;
                    });
    }
    _searchQueue.clear();

    const size_t firstEvent = events.size();
    for (int index = 0; index < static_cast<int>(_watches.size()); ++index)
    {
        const PairWatch& watch = _watches[index];
        if (watch.a < 0)
        {
            continue;
        }
        const bool forced = _forced[watch.a] != 0 || _forced[watch.b] != 0;
        if (forced || _travelled[watch.a] + _travelled[watch.b] >= watch.threshold)
        {
            Evaluate(index, forced, events);
        }
    }
    for (const int slot : _forcedSlots)
    {
        _forced[slot] = 0;
    }
    _forcedSlots.clear();
    SortEvents(events.begin() + static_cast<std::ptrdiff_t>(firstEvent), events.end());
}

void TriggerPairs::Evaluate(int index, bool forced, std::vector<TriggerEvent>& events)
{
    TriggerPair& pair = _pairs[index];
    PairWatch& watch = _watches[index];
    const ColliderRecord& first = _colliders[watch.a];
    const ColliderRecord& second = _colliders[watch.b];
    // Filed boxes and what may touch change only with the changes that force a test.
    forced = forced || pair.fresh;
    const bool near = !forced || first.fat.Overlaps(second.fat);
    if (forced)
    {
        pair.fresh = false;
        pair.candidate = near && MayTouch(first, second);
    }
    bool touching = false;
    double slack = std::numeric_limits<double>::infinity();
    if (pair.candidate)
    {
        const float separation = Shape2D::Separation(first.worldShape, second.worldShape);
        touching = separation <= 0.0f;
        slack = std::fabs(separation);
    }
    watch.threshold = _travelled[watch.a] + _travelled[watch.b] + slack;
    if (touching != pair.touching)
    {
        pair.touching = touching;
        events.push_back({index, pair.generation, 0, touching});
        events.push_back({index, pair.generation, 1, touching});
    }
    if (!near && !touching && !pair.told[0] && !pair.told[1])
    {
        Free(index);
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
