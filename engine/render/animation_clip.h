#pragma once

#include <string>
#include <vector>

namespace Engine
{

/// What an animation track drives on its target object.
enum class AnimatedProperty
{
    /// The object's active flag: on from 0.5 up.
    Active,
    /// Opacity of the first alpha target (see `IAlphaTarget`).
    Alpha,
    /// Anchored position for UI rects, local position otherwise.
    PositionX,
    PositionY,
    /// Uniform local scale.
    Scale,
    /// Local rotation in degrees.
    Rotation,
};

/// How values between two keys are found.
enum class CurveShape
{
    Linear,
    /// The earlier key's value holds until the next key.
    Step,
    /// Eases in and out between keys.
    Smooth,
};

/// One value at one time of a track, in seconds from the clip's start.
struct Keyframe
{
    float time = 0.0f;
    float value = 0.0f;
};

/// Keys of one property of one object. `path` names the object below the animator's object ("" for
/// the animator's own object, "Panel/Title" for a grandchild).
struct AnimationTrack
{
    std::string path;
    AnimatedProperty property = AnimatedProperty::Alpha;
    CurveShape shape = CurveShape::Linear;
    std::vector<Keyframe> keys;

    /// The value at `time`: the first key's value before it, the last key's value after it.
    float Evaluate(float time) const;
};

/// A named call at a time of the clip; the animator delivers it to the handler of that name.
struct AnimationEvent
{
    float time = 0.0f;
    std::string name;
};

/// A timed animation: tracks, events and length. Clips are shared, read-only, by the animators that
/// play them.
struct AnimationClip
{
    float length = 0.0f;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

    /// Adds a track and returns it for keys to be appended.
    AnimationTrack& AddTrack(std::string path, AnimatedProperty property,
                             CurveShape shape = CurveShape::Linear);
    /// Adds an event at `time`.
    void AddEvent(float time, std::string name);
};

} // namespace Engine
