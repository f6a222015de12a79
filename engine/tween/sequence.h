#pragma once

#include "engine/tween/tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine
{

/// The timeline of a sequence: tweens and callbacks placed at times. Looping restarts the timeline
/// (children are rewound to their start values first).
class SequenceState : public TweenState
{
public:
    struct Item
    {
        double at = 0.0;
        std::shared_ptr<TweenState> tween;
        std::function<void()> callback;
    };

    bool Goto(double position) override;
    void Place(double at, std::shared_ptr<TweenState> tween, std::function<void()> callback);

    double lastPlacedAt = 0.0;

private:
    void Play(double from, double to);
    void Rewind();

    std::vector<Item> _items;
    double _lastLocal = -1.0;
    int _lastLoop = 0;
};

/// A handle to a sequence: `Tweens::NewSequence().Append(a).AppendInterval(0.5f).AppendCallback(f)
/// .SetLoops(-1)`. Tweens put into a sequence are driven by it alone.
class Sequence : public Tween
{
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<SequenceState> state);

    /// After everything placed so far.
    Sequence& Append(const Tween& tween);
    /// At the same time as the last appended or inserted item.
    Sequence& Join(const Tween& tween);
    /// At `seconds` from the sequence's start.
    Sequence& Insert(float seconds, const Tween& tween);
    /// Empty time at the end.
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float seconds, std::function<void()> callback);

private:
    SequenceState* Timeline() const { return static_cast<SequenceState*>(_state.get()); }
};

} // namespace Engine
