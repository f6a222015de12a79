#pragma once

#include "engine/core/component.h"
#include "engine/core/time_mode.h"
#include "engine/render/animation_clip.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

/// Plays named states, each a clip (or nothing, for an empty state), on its object and the objects
/// below it. One state plays at a time; a new `Play` replaces it at once. When the object becomes
/// active the default state starts from its beginning.
///
/// Events of a clip go to the handler registered under the event's name; without one, "Destroy"
/// destroys the animator's object and "Deactivate" deactivates it. Handlers are not copied with
/// templates: a component registers its own when it is created.
class Animator final : public ComponentBase<Animator>
{
public:
    Animator() = default;
    Animator(const Animator& other);

    /// Adds (or replaces) a state; a null clip makes an empty state of length 0.
    void AddState(std::string name, std::shared_ptr<const AnimationClip> clip);
    bool HasState(std::string_view name) const;
    /// The state played when the object becomes active ("" for none).
    void SetDefaultState(std::string name) { _defaultState = std::move(name); }

    /// Plays `state` from `normalizedTime` (0 the start, 1 or more the end; a looping clip wraps).
    /// `layer` is accepted for callers that name the first layer (0 or -1); there is one layer. The
    /// state's values are applied at once; its events fire as time passes over them, from the start
    /// time on. An unknown state is logged and changes nothing.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);

    /// Scaled time (the default) or unscaled time, which runs while the time scale is 0.
    TimeMode UpdateMode() const { return _updateMode; }
    void SetUpdateMode(TimeMode mode) { _updateMode = mode; }
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    /// Name of the current state ("" before any).
    const std::string& CurrentStateName() const { return _current; }
    bool IsInState(std::string_view name) const { return _current == name; }
    /// Length in seconds of the current state's clip (0 for an empty state or none).
    float CurrentStateLength() const;
    /// Time in the current state as a share of its length (keeps growing past 1 for looping clips).
    float NormalizedTime() const;

    /// Registers the handler called for events named `name` (replacing an earlier one).
    void SetEventHandler(std::string name, std::function<void()> handler);

    /// Advances the current state by `seconds` (already scaled), applying values and firing events.
    /// The engine calls it every frame; tests may call it directly.
    void Advance(float seconds);

    void OnEnable() override;
    void Update() override;

private:
    void Apply(const AnimationClip& clip, float time);
    void FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);
    void Fire(const std::string& name);
    const AnimationClip* CurrentClip() const;

    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> _states;
    std::string _defaultState;
    TimeMode _updateMode = TimeMode::Scaled;
    float _speed = 1.0f;
    std::string _current;
    /// Seconds into the current state, not wrapped.
    float _time = 0.0f;
    bool _fromStart = false;
    /// Counts `Play` calls, so that event delivery stops when a handler starts another state.
    uint64_t _plays = 0;
    std::map<std::string, std::function<void()>, std::less<>> _handlers;
};

} // namespace Engine
