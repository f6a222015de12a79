#include "engine/core/component.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace Engine
{

Component::Component(const Component& other) : Object(other), _enabled(other._enabled) {}

Component::~Component() = default;

Transform& Component::GetTransform() const
{
    return _sceneObject->GetTransform();
}

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled || !IsAlive())
    {
        return;
    }
    _enabled = enabled;
    if (_sceneObject == nullptr || !_sceneObject->ActiveInHierarchy())
    {
        return;
    }
    Scene& scene = _sceneObject->GetScene();
    if (enabled && !_life.enableCalled && _life.awoken)
    {
        scene.EnableComponent(*this, {});
    }
    else if (!enabled && _life.enableCalled)
    {
        scene.DisableComponent(*this, {});
    }
}

bool Component::IsActiveAndEnabled() const
{
    return _enabled && _sceneObject != nullptr && _sceneObject->ActiveInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine)
{
    if (!IsAlive() || _sceneObject == nullptr || !_sceneObject->ActiveInHierarchy())
    {
        Log::Warning("StartRoutine: the object \"" +
                     (_sceneObject != nullptr ? _sceneObject->Name() : std::string()) +
                     "\" is not active, the routine does not run");
        return 0;
    }
    return _sceneObject->GetScene().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id)
{
    if (_sceneObject != nullptr)
    {
        _sceneObject->GetScene().Routines().Stop(id);
    }
}

void Component::StopAllRoutines()
{
    if (_sceneObject != nullptr)
    {
        _sceneObject->GetScene().Routines().StopAllOf(*this);
    }
}

ScheduledCallId Component::Invoke(float delaySeconds, std::function<void()> call, TimeMode mode)
{
    return InvokeRepeating(delaySeconds, -1.0f, std::move(call), mode);
}

ScheduledCallId Component::InvokeRepeating(float delaySeconds, float rateSeconds, std::function<void()> call,
                                           TimeMode mode)
{
    if (!IsAlive() || _sceneObject == nullptr)
    {
        return 0;
    }
    return _sceneObject->GetScene().Routines().Schedule(*this, delaySeconds, rateSeconds, std::move(call),
                                                        mode);
}

void Component::CancelInvoke(ScheduledCallId id)
{
    if (_sceneObject != nullptr)
    {
        _sceneObject->GetScene().Routines().Cancel(id);
    }
}

void Component::CancelAllInvokes()
{
    if (_sceneObject != nullptr)
    {
        _sceneObject->GetScene().Routines().CancelAllOf(*this);
    }
}

} // namespace Engine
