#include "engine/tween/tween_state.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

LoopPoint LoopPoint::Locate(double position, double loopLength, int loops)
{
    // Frame times add up in floating point; a hair short of a boundary is on it.
    constexpr double EPSILON = 1e-6;
    LoopPoint point;
    if (loopLength <= 0.0)
    {
        point.loop = loops > 0 ? loops - 1 : 0;
        point.done = true;
        return point;
    }
    point.loop = std::max(0, static_cast<int>(std::floor((position - EPSILON) / loopLength)));
    point.local = std::clamp(position - point.loop * loopLength, 0.0, loopLength);
    if (loopLength - point.local < EPSILON)
    {
        point.local = loopLength;
    }
    if (loops > 0 && (point.loop >= loops || (point.loop == loops - 1 && point.local >= loopLength)))
    {
        point.loop = loops - 1;
        point.local = loopLength;
        point.done = true;
    }
    return point;
}

double TweenState::LoopsDuration() const
{
    return double{duration} * (loops > 0 ? loops : 1);
}

bool TweenState::Goto(double position)
{
    if (!started)
    {
        started = true;
        if (onStart && !TargetLost())
        {
            onStart(*this);
        }
    }
    const LoopPoint point = LoopPoint::Locate(position, duration, loops);
    const int loop = point.loop;
    const double local = duration > 0.0f ? point.local / duration : 1.0;
    const bool done = point.done;
    float progress = static_cast<float>(local);
    if (loopType == LoopType::Yoyo && loop % 2 == 1)
    {
        progress = 1.0f - progress;
    }
    if (apply && !TargetLost())
    {
        apply(Evaluate(ease, progress), loopType == LoopType::Incremental ? loop : 0);
    }
    if (onUpdate)
    {
        onUpdate();
    }
    return done;
}

} // namespace Engine
