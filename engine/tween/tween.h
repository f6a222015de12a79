#pragma once

#include "engine/core/object.h"
#include "engine/core/time_mode.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_state.h"

#include <functional>
#include <memory>

namespace Engine
{

/// A handle to a running tween, with chainable set-up: `Tweens::Move(go, to, 0.3f).SetEase(Ease::InQuad)
/// .OnComplete(...)`. Set-up takes effect while the tween has not started (ease and callbacks at any
/// time). A killed or finished tween ignores everything. Empty handles are harmless.
class Tween
{
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> state) : _state(std::move(state)) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    /// `loops` < 0 repeats forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// `TimeMode::Unscaled` keeps the tween running while the time scale is 0.
    Tween& SetTimeMode(TimeMode mode);
    /// The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    /// The object the tween counts as being "on" for `TweenManager::Kill`; destroying it drops the tween.
    Tween& SetTarget(Object& target);
    /// Called after every update of the value.
    Tween& OnUpdate(std::function<void()> callback);
    /// Called once when the tween reaches its end; never when it is killed.
    Tween& OnComplete(std::function<void()> callback);

    /// Stops the tween where it is, without its completion callback.
    void Kill();
    /// Jumps to the end, writes the end value and calls the completion callback.
    void Complete();
    void Pause();
    void Play();
    /// Neither killed nor finished.
    bool IsActive() const;
    bool IsComplete() const;
    /// Seconds of one loop.
    float Duration() const;

    const std::shared_ptr<TweenState>& State() const { return _state; }

protected:
    std::shared_ptr<TweenState> _state;
};

} // namespace Engine
