#include "engine/tween/tween_manager.h"

#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

#include <algorithm>
#include <vector>

namespace Engine
{
namespace
{
std::vector<std::shared_ptr<TweenState>>& Tweens()
{
    static std::vector<std::shared_ptr<TweenState>> tweens;
    return tweens;
}

bool IsOn(const TweenState& state, const Object& target)
{
    if (dynamic_cast<const SceneObject*>(&target) != nullptr)
    {
        return state.targetObject.GetObject() == &target;
    }
    return state.target.GetObject() == &target;
}

bool IsRunning(const TweenState& state)
{
    return !state.killed && !state.complete && !state.nested;
}

void MarkComplete(TweenState& state)
{
    state.complete = true;
    if (state.onComplete && !state.killed)
    {
        state.onComplete();
    }
}
} // namespace

void TweenManager::Install()
{
    KillAll();
    FrameLoop::InsertStep(typeid(Runtime::FrameLoopPhases::Update),
                          Runtime::FrameLoopStep::Of<TweenUpdateStep>(&TweenManager::Update),
                          Runtime::StepPosition::Back);
}

void TweenManager::Update()
{
    auto& tweens = Tweens();
    // Tweens made during this pass start moving next frame.
    const size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i)
    {
        const std::shared_ptr<TweenState> state = tweens[i];
        if (!IsRunning(*state) || state->paused)
        {
            continue;
        }
        if (state->TargetLost())
        {
            state->killed = true;
            continue;
        }
        const float delta =
            state->timeMode == TimeMode::Scaled ? Time::DeltaTime() : Time::UnscaledDeltaTime();
        state->elapsed += delta;
        if (state->elapsed < state->delay)
        {
            continue;
        }
        try
        {
            if (state->Goto(state->elapsed - state->delay))
            {
                MarkComplete(*state);
            }
        }
        catch (...)
        {
            Log::Exception(std::current_exception(), "Tween callback");
            state->killed = true;
        }
    }
    std::erase_if(tweens, [](const auto& state) { return !IsRunning(*state); });
}

Tween TweenManager::Add(std::shared_ptr<TweenState> state)
{
    Tweens().push_back(state);
    return Tween(std::move(state));
}

size_t TweenManager::KillAll()
{
    size_t killed = 0;
    for (const auto& state : Tweens())
    {
        if (IsRunning(*state))
        {
            state->killed = true;
            ++killed;
        }
    }
    return killed;
}

size_t TweenManager::Kill(const Object& target)
{
    size_t killed = 0;
    for (const auto& state : Tweens())
    {
        if (IsRunning(*state) && IsOn(*state, target))
        {
            state->killed = true;
            ++killed;
        }
    }
    return killed;
}

size_t TweenManager::ActiveCount()
{
    return static_cast<size_t>(
        std::count_if(Tweens().begin(), Tweens().end(), [](const auto& state) { return IsRunning(*state); }));
}

bool TweenManager::IsTweening(const Object& target)
{
    return std::any_of(Tweens().begin(), Tweens().end(),
                       [&target](const auto& state) { return IsRunning(*state) && IsOn(*state, target); });
}

void TweenManager::Finish(TweenState& state, double position)
{
    state.Goto(position);
    MarkComplete(state);
}

} // namespace Engine
