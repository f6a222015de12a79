#include "engine/tween/sequence.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{
bool Accepts(const std::shared_ptr<TweenState>& state, const std::shared_ptr<TweenState>& tween)
{
    return state && tween && tween != state && !tween->killed && !tween->nested;
}
} // namespace

void SequenceState::Place(double at, std::shared_ptr<TweenState> tween, std::function<void()> callback)
{
    if (tween)
    {
        tween->nested = true;
        // A child repeating forever would never let the sequence end; it plays its loop once.
        if (tween->loops < 0)
        {
            tween->loops = 1;
        }
    }
    const double end = at + (tween ? tween->Span() : 0.0);
    duration = std::max(duration, static_cast<float>(end));
    lastPlacedAt = at;
    _items.push_back(Item{at, std::move(tween), std::move(callback)});
}

bool SequenceState::Goto(double position)
{
    if (!started)
    {
        started = true;
        if (onStart)
        {
            onStart(*this);
        }
    }
    const LoopPoint point = LoopPoint::Locate(position, duration, loops);
    const int loop = point.loop;
    const double local = point.local;
    const bool done = point.done;
    if (loop != _lastLoop)
    {
        Play(_lastLocal, duration);
        Rewind();
        _lastLocal = -1.0;
        _lastLoop = loop;
    }
    Play(_lastLocal, local);
    _lastLocal = local;
    if (onUpdate)
    {
        onUpdate();
    }
    return done;
}

void SequenceState::Play(double from, double to)
{
    for (const Item& item : _items)
    {
        if (item.callback)
        {
            if (item.at > from && item.at <= to)
            {
                item.callback();
            }
            continue;
        }
        TweenState& child = *item.tween;
        const double span = child.Span();
        if (to < item.at || child.killed || (from >= item.at + span && child.started))
        {
            continue;
        }
        const double childPosition = std::min(to - item.at, span);
        if (childPosition < child.delay)
        {
            continue;
        }
        if (child.Goto(childPosition - child.delay) && !child.complete)
        {
            child.complete = true;
            if (child.onComplete)
            {
                child.onComplete();
            }
        }
    }
}

void SequenceState::Rewind()
{
    for (auto item = _items.rbegin(); item != _items.rend(); ++item)
    {
        if (item->tween && item->tween->started && !item->tween->killed)
        {
            item->tween->complete = false;
            item->tween->Goto(0.0);
        }
    }
}

Sequence::Sequence(std::shared_ptr<SequenceState> state) : Tween(std::move(state)) {}

Sequence& Sequence::Append(const Tween& tween)
{
    if (Accepts(_state, tween.State()))
    {
        Timeline()->Place(Timeline()->duration, tween.State(), {});
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween)
{
    if (Accepts(_state, tween.State()))
    {
        Timeline()->Place(Timeline()->lastPlacedAt, tween.State(), {});
    }
    return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween)
{
    if (Accepts(_state, tween.State()))
    {
        Timeline()->Place(seconds, tween.State(), {});
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    if (_state)
    {
        Timeline()->duration += std::max(seconds, 0.0f);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback)
{
    if (_state)
    {
        Timeline()->Place(Timeline()->duration, nullptr, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback)
{
    if (_state)
    {
        Timeline()->Place(seconds, nullptr, std::move(callback));
    }
    return *this;
}

} // namespace Engine
