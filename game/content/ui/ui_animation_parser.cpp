#include "game/content/ui/ui_animation_parser.h"

#include "game/content/ui/ui_parse_parts.h"

#include <algorithm>

namespace Content
{
namespace
{

constexpr Runtime::EnumNameTable<Engine::TimeMode, 2> UPDATE_MODE_NAMES{
    {{Engine::TimeMode::Scaled, "scaled"}, {Engine::TimeMode::Unscaled, "unscaled"}}};
constexpr Runtime::EnumNameTable<Engine::AnimatedProperty, 6> PROPERTY_NAMES{
    {{Engine::AnimatedProperty::Active, "active"},
     {Engine::AnimatedProperty::Alpha, "alpha"},
     {Engine::AnimatedProperty::PositionX, "x"},
     {Engine::AnimatedProperty::PositionY, "y"},
     {Engine::AnimatedProperty::Scale, "scale"},
     {Engine::AnimatedProperty::Rotation, "rotation"}}};
constexpr Runtime::EnumNameTable<Engine::CurveShape, 3> SHAPE_NAMES{{{Engine::CurveShape::Linear, "linear"},
                                                                     {Engine::CurveShape::Step, "step"},
                                                                     {Engine::CurveShape::Smooth, "smooth"}}};

float ReadTime(const AssetValue& value, float length)
{
    const float time = value.Float();
    if (time < 0.0f || time > length)
    {
        value.Fail("lies outside the clip, which lasts " + std::to_string(length) + " s");
    }
    return time;
}

void ParseTrack(const AssetValue& value, Engine::AnimationClip& clip)
{
    CheckKeys(value, {"path", "property", "shape", "keys"});
    Engine::AnimationTrack& track = clip.AddTrack(Optional(value, "path", std::string(), &AssetValue::String),
                                                  value["property"].Enum(PROPERTY_NAMES));
    track.shape = Optional(value, "shape", track.shape,
                           [](const AssetValue& shape) { return shape.Enum(SHAPE_NAMES); });
    for (const AssetValue& key : value["keys"].Items())
    {
        const Engine::Vector2 pair = key.Vector2();
        ReadTime(key.Items()[0], clip.length);
        if (!track.keys.empty() && pair.x < track.keys.back().time)
        {
            key.Fail("comes before the key above it");
        }
        track.keys.push_back({pair.x, pair.y});
    }
    if (track.keys.empty())
    {
        value["keys"].Fail("is empty");
    }
}

std::shared_ptr<const Engine::AnimationClip> ParseClip(const AssetValue& value)
{
    CheckKeys(value, {"length", "loop", "tracks", "events"});
    auto clip = std::make_shared<Engine::AnimationClip>();
    clip->length = value["length"].Float();
    if (clip->length < 0.0f)
    {
        value["length"].Fail("must not be negative");
    }
    clip->loop = Optional(value, "loop", false, &AssetValue::Bool);
    if (const std::optional<AssetValue> tracks = value.Find("tracks"))
    {
        for (const AssetValue& track : tracks->Items())
        {
            ParseTrack(track, *clip);
        }
    }
    if (const std::optional<AssetValue> events = value.Find("events"))
    {
        for (const AssetValue& event : events->Items())
        {
            CheckKeys(event, {"time", "name"});
            clip->AddEvent(ReadTime(event["time"], clip->length), event["name"].String());
        }
    }
    return clip;
}

} // namespace

UiAnimatorDef ParseAnimator(const AssetValue& value)
{
    CheckKeys(value, {"update", "default", "states"});
    UiAnimatorDef animator;
    animator.mode = Optional(value, "update", animator.mode,
                             [](const AssetValue& update) { return update.Enum(UPDATE_MODE_NAMES); });
    const AssetValue states = value["states"];
    for (const std::string& name : states.Keys())
    {
        const std::optional<AssetValue> clip = states.Find(name);
        animator.states.emplace_back(name, clip ? ParseClip(*clip) : nullptr);
    }
    if (const std::optional<AssetValue> state = value.Find("default"))
    {
        animator.defaultState = state->String();
        if (std::none_of(animator.states.begin(), animator.states.end(),
                         [&](const auto& entry) { return entry.first == animator.defaultState; }))
        {
            state->Fail("names a state the animator does not have");
        }
    }
    return animator;
}

} // namespace Content
