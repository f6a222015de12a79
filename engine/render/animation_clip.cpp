#include "engine/render/animation_clip.h"

#include <algorithm>

namespace Engine
{

float AnimationTrack::Evaluate(float time) const
{
    if (keys.empty())
    {
        return 0.0f;
    }
    if (time <= keys.front().time)
    {
        return keys.front().value;
    }
    if (time >= keys.back().time)
    {
        return keys.back().value;
    }
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (shape == CurveShape::Step || b.time <= a.time)
    {
        return a.value;
    }
    float t = (time - a.time) / (b.time - a.time);
    if (shape == CurveShape::Smooth)
    {
        t = t * t * (3.0f - 2.0f * t);
    }
    return a.value + (b.value - a.value) * t;
}

AnimationTrack& AnimationClip::AddTrack(std::string path, AnimatedProperty property, CurveShape shape)
{
    tracks.push_back({std::move(path), property, shape, {}});
    return tracks.back();
}

void AnimationClip::AddEvent(float time, std::string name)
{
    events.push_back({time, std::move(name)});
}

} // namespace Engine
