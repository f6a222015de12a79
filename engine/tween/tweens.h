#pragma once

#include "engine/core/color.h"
#include "engine/core/vector2.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

#include <functional>

namespace Engine
{

class Component;
class Object;
class SceneObject;

/// How shake directions are drawn: fully at random, or swinging back and forth within `randomness`.
enum class ShakeRandomness
{
    Full,
    Harmonic,
};

/// Set-up of a shake.
struct ShakeDef
{
    float duration = 0.5f;
    /// Largest offset (world units, scale units or degrees).
    float strength = 1.0f;
    /// Direction changes per second.
    int vibrato = 10;
    /// Degrees a new direction may turn away from the opposite of the previous one (0-180).
    float randomness = 90.0f;
    /// The offset shrinks to nothing by the end.
    bool fadeOut = true;
    ShakeRandomness mode = ShakeRandomness::Full;
};

/// Factories of the standard tweens. Each starts running at once (after its delay) and takes its start
/// value when it starts; all default to `Ease::OutQuad` except jumps and shakes (linear).
namespace Tweens
{
/// World position of `target` to `to`.
Tween Move(SceneObject& target, Vector2 to, float duration);
/// Local position of `target` to `to`.
Tween LocalMove(SceneObject& target, Vector2 to, float duration);
/// To world position `to` in `jumps` arcs of `height` world units.
Tween Jump(SceneObject& target, Vector2 to, float height, int jumps, float duration);
/// Local scale to `to`.
Tween Scale(SceneObject& target, float to, float duration);
/// World z rotation to `degrees` (with `SetRelative`, by `degrees`).
Tween Rotate(SceneObject& target, float degrees, float duration);
/// Local z rotation to `degrees`.
Tween LocalRotate(SceneObject& target, float degrees, float duration);
/// Offsets of the local position, ending where it started.
Tween ShakePosition(SceneObject& target, const ShakeDef& shake);
/// Offsets of the local scale, ending where it started.
Tween ShakeScale(SceneObject& target, const ShakeDef& shake);
/// Offsets of the local rotation (degrees), ending where it started.
Tween ShakeRotation(SceneObject& target, const ShakeDef& shake);

/// The colour (all four channels) of a component that is `IColored`; an empty handle otherwise.
Tween Color(Component& target, Engine::Color to, float duration);
/// The alpha alone of a component that is an `IAlphaTarget` or `IColored`; an empty handle otherwise.
Tween Fade(Component& target, float alpha, float duration);

/// A value from `from` to `to`, handed to `onValue` at every step. With an `owner` the tween is on it
/// (killed with it, dropped when it is destroyed); without, it is on nothing.
Tween Value(Object* owner, float from, float to, float duration, std::function<void(float)> onValue);
Tween Value(Object* owner, Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> onValue);
/// `call` after `delay` seconds.
Tween DelayedCall(Object* owner, float delay, std::function<void()> call);

/// An empty sequence.
Sequence NewSequence();
} // namespace Tweens

} // namespace Engine
