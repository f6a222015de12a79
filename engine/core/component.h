#pragma once

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/time_mode.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace Engine
{

class SceneObject;
class Transform;
class Collider2D;
struct PointerEvent;

/// Which per-frame hooks a component type overrides; the scene only schedules those.
enum ComponentHookFlags : uint32_t
{
    HOOK_UPDATE = 1u << 0,
    HOOK_LATE_UPDATE = 1u << 1,
    HOOK_FIXED_UPDATE = 1u << 2,
    HOOK_ALL = HOOK_UPDATE | HOOK_LATE_UPDATE | HOOK_FIXED_UPDATE,
};

/// A piece of behaviour or data attached to one scene object. Derive game components from
/// `ComponentBase<Derived>` (or `ComponentBase<Derived, SomeBase>`), which supplies the copy used by
/// templates; override the hooks you need.
///
/// Hook order: `Awake` once, when the object is first active in the scene (or when the component is
/// added to an active object); `OnEnable`/`OnDisable` each time the component becomes active-and-enabled
/// or stops being so, synchronously inside the call that caused it; `Start` once, before the component's
/// first `Update`/`FixedUpdate`; `OnDestroy` when it is destroyed, after `OnDisable`, only if `Awake` ran.
/// A failure escaping a hook is logged and the engine goes on.
class Component : public Object
{
public:
    Component() = default;
    /// Copies the enabled flag; the copy belongs to no object until the copier attaches it.
    Component(const Component& other);
    ~Component() override;

    /// A copy of this component's current state, for template copies. `ComponentBase` implements it.
    virtual std::unique_ptr<Component> Clone() const = 0;
    /// The per-frame hooks this type overrides (`ComponentBase` computes it; all by default).
    virtual uint32_t OverriddenHooks() const { return HOOK_ALL; }

    /// The object this component is attached to.
    SceneObject& GetSceneObject() const { return *_sceneObject; }
    /// The transform of that object.
    Transform& GetTransform() const;

    /// The component's own flag; it runs hooks only while enabled and its object is active in hierarchy.
    bool Enabled() const { return _enabled; }
    /// Runs `OnEnable`/`OnDisable` before returning when the effective state changes.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    /// Shortcuts to the same operations of the object.
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    /// Runs `routine` now until its first wait, then once per frame. Returns 0 (and logs) when the
    /// object is not active in the scene, where routines cannot run.
    RoutineId StartRoutine(Routine routine);
    /// Stops one routine of this component; unknown ids are ignored.
    void StopRoutine(RoutineId id);
    /// Stops every routine of this component.
    void StopAllRoutines();

    /// Calls `call` once after `delaySeconds`. Calls keep going while the object is inactive and die
    /// with the component.
    ScheduledCallId Invoke(float delaySeconds, std::function<void()> call, TimeMode mode = TimeMode::Scaled);
    /// Calls `call` after `delaySeconds`, then every `rateSeconds`, until cancelled.
    ScheduledCallId InvokeRepeating(float delaySeconds, float rateSeconds, std::function<void()> call,
                                    TimeMode mode = TimeMode::Scaled);
    void CancelInvoke(ScheduledCallId id);
    void CancelAllInvokes();

    // Hooks. The engine, the physics layer and the UI layer call them; game code overrides them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}
    virtual void OnPointerClick(const PointerEvent& /*event*/) {}
    virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
    virtual void OnDrag(const PointerEvent& /*event*/) {}
    virtual void OnEndDrag(const PointerEvent& /*event*/) {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class SceneObject;
    friend class Scene;

    SceneObject* _sceneObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableCalled = false;
    bool _started = false;
    bool _destroyQueued = false;
    // Slots in the scene's per-frame lists (-1: not listed).
    int32_t _updateSlot = -1;
    int32_t _lateUpdateSlot = -1;
    int32_t _fixedUpdateSlot = -1;
    int32_t _startSlot = -1;
};

namespace Detail
{
template <class Derived> constexpr uint32_t HooksOf()
{
    uint32_t hooks = 0;
    if constexpr (!std::is_same_v<decltype(&Derived::Update), void (Component::*)()>)
    {
        hooks |= HOOK_UPDATE;
    }
    if constexpr (!std::is_same_v<decltype(&Derived::LateUpdate), void (Component::*)()>)
    {
        hooks |= HOOK_LATE_UPDATE;
    }
    if constexpr (!std::is_same_v<decltype(&Derived::FixedUpdate), void (Component::*)()>)
    {
        hooks |= HOOK_FIXED_UPDATE;
    }
    return hooks;
}
} // namespace Detail

/// The base for concrete components: copies by copy construction (so every field, including `Ref`
/// handles, is copied and then remapped into the copied tree) and tells the scene which per-frame hooks
/// the type overrides. `Base` lets a concrete component derive from an abstract game component.
template <class Derived, class Base = Component> class ComponentBase : public Base
{
public:
    using Base::Base;

    std::unique_ptr<Component> Clone() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    uint32_t OverriddenHooks() const override { return Detail::HooksOf<Derived>(); }
};

} // namespace Engine

#include "engine/core/scene_object.h"

namespace Engine
{

template <class T> T* Component::GetComponent() const
{
    return _sceneObject->GetComponent<T>();
}

template <class T> T* Component::GetComponentInChildren(bool includeInactive) const
{
    return _sceneObject->GetComponentInChildren<T>(includeInactive);
}

template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const
{
    return _sceneObject->GetComponentsInChildren<T>(includeInactive);
}

} // namespace Engine
