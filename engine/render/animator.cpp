#include "engine/render/animator.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/animation_targets.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{

template <class T> T* FirstOf(const SceneObject& object)
{
    for (size_t i = 0; i < object.ComponentCount(); ++i)
    {
        if (auto* found = dynamic_cast<T*>(&object.GetComponentAt(i)))
        {
            return found;
        }
    }
    return nullptr;
}

void ApplyPosition(SceneObject& target, AnimatedProperty property, float value)
{
    if (auto* positioned = FirstOf<IPositionTarget>(target))
    {
        Vector2 p = positioned->AnimatedPosition();
        (property == AnimatedProperty::PositionX ? p.x : p.y) = value;
        positioned->SetAnimatedPosition(p);
        return;
    }
    Vector2 p = target.GetTransform().LocalPosition();
    (property == AnimatedProperty::PositionX ? p.x : p.y) = value;
    target.GetTransform().SetLocalPosition(p);
}

} // namespace

Animator::Animator(const Animator& other)
    : ComponentBase(other), _states(other._states), _defaultState(other._defaultState),
      _updateMode(other._updateMode), _speed(other._speed), _current(other._current), _time(other._time),
      _fromStart(other._fromStart)
{
}

void Animator::AddState(std::string name, std::shared_ptr<const AnimationClip> clip)
{
    _states[std::move(name)] = std::move(clip);
}

bool Animator::HasState(std::string_view name) const
{
    return _states.find(name) != _states.end();
}

const AnimationClip* Animator::CurrentClip() const
{
    auto it = _states.find(_current);
    return it == _states.end() ? nullptr : it->second.get();
}

void Animator::Play(std::string_view state, int /*layer*/, float normalizedTime)
{
    auto it = _states.find(state);
    if (it == _states.end())
    {
        Log::Warning("Animator on " + GetSceneObject().Name() +
                     ": state could not be found: " + std::string(state));
        return;
    }
    _current = it->first;
    ++_plays;
    const AnimationClip* clip = it->second.get();
    const float length = clip != nullptr ? clip->length : 0.0f;
    const float t = std::max(normalizedTime, 0.0f);
    _time = clip != nullptr && !clip->loop ? std::min(t, 1.0f) * length : t * length;
    _fromStart = true;
    if (clip != nullptr)
    {
        Apply(*clip, _time);
    }
}

float Animator::CurrentStateLength() const
{
    const AnimationClip* clip = CurrentClip();
    return clip != nullptr ? clip->length : 0.0f;
}

float Animator::NormalizedTime() const
{
    const float length = CurrentStateLength();
    return length > 0.0f ? _time / length : 1.0f;
}

void Animator::SetEventHandler(std::string name, std::function<void()> handler)
{
    _handlers[std::move(name)] = std::move(handler);
}

void Animator::OnEnable()
{
    if (!_defaultState.empty())
    {
        Play(_defaultState);
    }
}

void Animator::Update()
{
    Advance((_updateMode == TimeMode::Unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * _speed);
}

void Animator::Advance(float seconds)
{
    auto it = _states.find(_current);
    if (it == _states.end() || it->second == nullptr)
    {
        return;
    }
    // Held for the whole step: an event handler may replace the state's clip.
    const std::shared_ptr<const AnimationClip> clip = it->second;
    const float from = _time;
    float to = _time + std::max(seconds, 0.0f);
    if (!clip->loop)
    {
        to = std::min(to, clip->length);
    }
    const bool includeFrom = _fromStart;
    _fromStart = false;
    _time = to;
    Apply(*clip, to);
    FireEvents(*clip, from, to, includeFrom);
}

void Animator::Apply(const AnimationClip& clip, float time)
{
    const float local = clip.loop && clip.length > 0.0f ? std::fmod(time, clip.length) : time;
    for (const AnimationTrack& track : clip.tracks)
    {
        SceneObject* target = track.path.empty() ? &GetSceneObject() : GetSceneObject().FindChild(track.path);
        if (target == nullptr)
        {
            continue;
        }
        const float value = track.Evaluate(local);
        switch (track.property)
        {
        case AnimatedProperty::Active:
            if (target->ActiveSelf() != (value >= 0.5f))
            {
                target->SetActive(value >= 0.5f);
            }
            break;
        case AnimatedProperty::Alpha:
            if (auto* alpha = FirstOf<IAlphaTarget>(*target))
            {
                alpha->SetAlpha(value);
            }
            break;
        case AnimatedProperty::PositionX:
        case AnimatedProperty::PositionY:
            ApplyPosition(*target, track.property, value);
            break;
        case AnimatedProperty::Scale:
            target->GetTransform().SetLocalScale(value);
            break;
        case AnimatedProperty::Rotation:
            target->GetTransform().SetLocalRotation(value);
            break;
        }
    }
}

void Animator::FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom)
{
    if (clip.events.empty())
    {
        return;
    }
    // Events are gathered first: a handler may play another state or destroy the object.
    std::vector<std::pair<float, const std::string*>> due;
    const float length = clip.length;
    for (const AnimationEvent& event : clip.events)
    {
        if (!clip.loop || length <= 0.0f)
        {
            if ((includeFrom ? event.time >= from : event.time > from) && event.time <= to)
            {
                due.emplace_back(event.time, &event.name);
            }
            continue;
        }
        for (float cycle = std::floor(from / length) * length; cycle <= to; cycle += length)
        {
            const float at = cycle + event.time;
            if ((includeFrom ? at >= from : at > from) && at <= to)
            {
                due.emplace_back(at, &event.name);
            }
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const uint64_t plays = _plays;
    const Ref<Animator> self(this);
    for (const auto& [time, name] : due)
    {
        Fire(*name);
        if (!self || !IsActiveAndEnabled() || _plays != plays)
        {
            return;
        }
    }
}

void Animator::Fire(const std::string& name)
{
    if (auto it = _handlers.find(name); it != _handlers.end())
    {
        // A copy: the handler may replace itself.
        const std::function<void()> handler = it->second;
        handler();
        return;
    }
    if (name == "Destroy")
    {
        Destroy(GetSceneObject());
        return;
    }
    if (name == "Deactivate")
    {
        GetSceneObject().SetActive(false);
        return;
    }
    Log::Warning("Animator on " + GetSceneObject().Name() + ": no handler for the event " + name);
}

} // namespace Engine
