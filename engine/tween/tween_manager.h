#pragma once

#include "engine/tween/tween.h"

#include <cstddef>
#include <memory>

namespace Engine
{

class Object;

/// Runs every tween once per frame (a step of the update phase, after timed routines), on scaled time
/// unless a tween is marked unscaled. Tweens keep running on inactive objects; a tween whose target was
/// destroyed is dropped without its completion callback.
class TweenManager
{
public:
    /// The tag of the frame step.
    struct TweenUpdateStep
    {
    };

    /// Puts the frame step into the installed frame loop and kills every tween (a fresh run).
    static void Install();
    /// Advances every tween by the frame's time.
    static void Update();
    /// Starts managing `state` and returns its handle.
    static Tween Add(std::shared_ptr<TweenState> state);

    /// Kills every tween (no completion callbacks); returns how many.
    static size_t KillAll();
    /// Kills the tweens on `target`: for a scene object, those whose target is the object or one of its
    /// components (not its children); for anything else, those whose target is exactly it.
    static size_t Kill(const Object& target);
    /// How many tweens are running (not killed, not finished, not inside a sequence).
    static size_t ActiveCount();
    /// Whether a tween on `target` (same meaning as `Kill`) is running.
    static bool IsTweening(const Object& target);

    /// Moves `state` to `position`, marks it finished and calls its completion callback.
    static void Finish(TweenState& state, double position);
};

} // namespace Engine
