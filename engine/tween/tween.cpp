#include "engine/tween/tween.h"

#include "engine/core/component.h"
#include "engine/tween/tween_manager.h"

namespace Engine
{

Tween& Tween::SetEase(Ease ease)
{
    if (_state)
    {
        _state->ease = ease;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    if (_state)
    {
        _state->delay = seconds;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type)
{
    if (_state)
    {
        _state->loops = loops == 0 ? 1 : loops;
        _state->loopType = type;
    }
    return *this;
}

Tween& Tween::SetTimeMode(TimeMode mode)
{
    if (_state)
    {
        _state->timeMode = mode;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative)
{
    if (_state)
    {
        _state->relative = relative;
    }
    return *this;
}

Tween& Tween::SetTarget(Object& target)
{
    if (_state)
    {
        _state->target = &target;
        _state->hasTarget = true;
        if (auto* object = dynamic_cast<SceneObject*>(&target))
        {
            _state->targetObject = object;
        }
        else if (auto* component = dynamic_cast<Component*>(&target))
        {
            _state->targetObject = &component->GetSceneObject();
        }
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback)
{
    if (_state)
    {
        _state->onUpdate = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    if (_state)
    {
        _state->onComplete = std::move(callback);
    }
    return *this;
}

void Tween::Kill()
{
    if (_state)
    {
        _state->killed = true;
    }
}

void Tween::Complete()
{
    if (!IsActive())
    {
        return;
    }
    TweenManager::Finish(*_state, _state->LoopsDuration());
}

void Tween::Pause()
{
    if (_state)
    {
        _state->paused = true;
    }
}

void Tween::Play()
{
    if (_state)
    {
        _state->paused = false;
    }
}

bool Tween::IsActive() const
{
    return _state && !_state->killed && !_state->complete;
}

bool Tween::IsComplete() const
{
    return _state && _state->complete;
}

float Tween::Duration() const
{
    return _state ? _state->duration : 0.0f;
}

} // namespace Engine
