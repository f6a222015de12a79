#include "engine/physics/trigger_pairs.h"

#include "engine/physics/collider_tree.h"

#include <algorithm>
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

void TriggerPairs::Search(int slot)
{
    ColliderRecord& record = _colliders[slot];
    if (!record.searching)
    {
        record.searching = true;
        _searchQueue.push_back(slot);
    }
    Moved(slot);
}

void TriggerPairs::Moved(int slot)
{
    ColliderRecord& record = _colliders[slot];
    if (!record.moved)
    {
        record.moved = true;
        _movedSlots.push_back(slot);
    }
}

bool TriggerPairs::MayTouch(const ColliderRecord& first, const ColliderRecord& second) const
{
    // Colliders of one body never meet, and neither do two that no body moves.
    return (first.trigger || second.trigger) && !(first.staticBody && second.staticBody) &&
           !(first.body >= 0 && first.body == second.body) && _matrix.Collides(first.layer, second.layer);
}

bool TriggerPairs::Exists(int first, int second) const
{
    const bool firstShorter = _colliders[first].pairs.size() <= _colliders[second].pairs.size();
    const int from = firstShorter ? first : second;
    const int partner = firstShorter ? second : first;
    for (const int pair : _colliders[from].pairs)
    {
        if (_pairs[pair].a == partner || _pairs[pair].b == partner)
        {
            return true;
        }
    }
    return false;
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
    }
    else
    {
        index = _freePairs.back();
        _freePairs.pop_back();
    }
    TriggerPair& pair = _pairs[index];
    pair.a = first;
    pair.b = second;
    pair.touching = false;
    pair.told[0] = pair.told[1] = false;
    _colliders[first].pairs.push_back(index);
    _colliders[second].pairs.push_back(index);
}

void TriggerPairs::Free(int pair)
{
    RemoveValue(_colliders[_pairs[pair].a].pairs, pair);
    RemoveValue(_colliders[_pairs[pair].b].pairs, pair);
    Release(pair);
}

void TriggerPairs::Release(int pair)
{
    TriggerPair& released = _pairs[pair];
    released.a = released.b = -1;
    ++released.generation;
    _freePairs.push_back(pair);
}

void TriggerPairs::Update(std::vector<TriggerEvent>& events)
{
    ++_stamp;
    for (const int slot : _searchQueue)
    {
        ColliderRecord& record = _colliders[slot];
        record.searching = false;
        if (record.collider == nullptr || record.proxy < 0)
        {
            continue;
        }
        _tree.Query(_tree.FatBounds(record.proxy),
                    [this, slot](int other)
                    {
                        if (other != slot && MayTouch(_colliders[slot], _colliders[other]) &&
                            !Exists(slot, other))
                        {
                            Create(slot, other);
                        }
                        return true;
                    });
    }
    _searchQueue.clear();

    _toEvaluate.clear();
    for (const int slot : _movedSlots)
    {
        ColliderRecord& record = _colliders[slot];
        record.moved = false;
        record.refilter = false;
        for (const int pair : record.pairs)
        {
            if (_pairs[pair].stamp != _stamp)
            {
                _pairs[pair].stamp = _stamp;
                _toEvaluate.push_back(pair);
            }
        }
    }
    _movedSlots.clear();

    const size_t firstEvent = events.size();
    for (const int pair : _toEvaluate)
    {
        Evaluate(pair, events);
    }
    SortEvents(events.begin() + static_cast<std::ptrdiff_t>(firstEvent), events.end());
}

void TriggerPairs::Evaluate(int index, std::vector<TriggerEvent>& events)
{
    TriggerPair& pair = _pairs[index];
    const ColliderRecord& first = _colliders[pair.a];
    const ColliderRecord& second = _colliders[pair.b];
    const bool near = _tree.FatOverlap(first.proxy, second.proxy);
    const bool touching =
        near && MayTouch(first, second) && Shape2D::Overlap(first.worldShape, second.worldShape);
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
        const TriggerPair& pair = _pairs[event.pair];
        return std::make_tuple(event.enter, _colliders[pair.a].serial, _colliders[pair.b].serial, event.side);
    };
    std::sort(begin, end, [&key](const TriggerEvent& x, const TriggerEvent& y) { return key(x) < key(y); });
}

TriggerPair* TriggerPairs::Find(int pair, uint32_t generation)
{
    TriggerPair& found = _pairs[pair];
    return found.generation == generation && found.a >= 0 ? &found : nullptr;
}

void TriggerPairs::Detach(int slot, std::vector<int>& toldPartners)
{
    // Free() edits this list; take it over first.
    const std::vector<int> pairs = std::move(_colliders[slot].pairs);
    _colliders[slot].pairs.clear();
    for (const int index : pairs)
    {
        TriggerPair& pair = _pairs[index];
        const int partnerSide = pair.a == slot ? 1 : 0;
        const int partner = partnerSide == 1 ? pair.b : pair.a;
        if (pair.told[partnerSide])
        {
            toldPartners.push_back(partner);
        }
        RemoveValue(_colliders[partner].pairs, index);
        Release(index);
    }
}

} // namespace Engine::Detail
