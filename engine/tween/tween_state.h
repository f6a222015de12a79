#pragma once

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/time_mode.h"
#include "engine/tween/ease.h"

#include <functional>
#include <memory>

namespace Engine
{

/// How a looping tween repeats: from the start, back and forth, or each loop continuing from where the
/// last one ended.
enum class LoopType
{
    Restart,
    Yoyo,
    Incremental,
};

/// Where a position falls on a looping timeline: the loop, the seconds into it, and whether the last
/// loop has ended. A position on a loop boundary counts as the end of the earlier loop.
struct LoopPoint
{
    int loop = 0;
    double local = 0.0;
    bool done = false;

    static LoopPoint Locate(double position, double loopLength, int loops);
};

/// The state of one tween; reached through the `Tween` handle. `Apply` writes the value for an eased
/// progress; subclasses (sequences) may take over the whole timeline instead.
class TweenState
{
public:
    virtual ~TweenState() = default;

    /// Moves the tween to `position` seconds after its delay (within all its loops) and writes the
    /// value. Captures start values the first time. Returns true once the last loop has ended.
    virtual bool Goto(double position);
    /// Seconds from the end of the delay to the end of the last loop (infinite loops count once).
    double LoopsDuration() const;
    /// `delay` + `LoopsDuration`.
    double Span() const { return delay + LoopsDuration(); }
    /// Whether a target was given and has since been destroyed.
    bool TargetLost() const { return hasTarget && !target; }

    // Set-up.
    Ref<Object> target;
    Ref<SceneObject> targetObject;
    bool hasTarget = false;
    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    TimeMode timeMode = TimeMode::Scaled;
    bool relative = false;
    /// Captures the start value when the tween starts (after its delay).
    std::function<void(TweenState&)> onStart;
    /// Writes the value for an eased progress; `loop` counts completed loops for incremental loops.
    std::function<void(float eased, int loop)> apply;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    // Progress.
    double elapsed = 0.0;
    bool started = false;
    bool complete = false;
    bool killed = false;
    bool paused = false;
    /// Owned by a sequence, which drives it; the manager leaves it alone.
    bool nested = false;
};

} // namespace Engine
