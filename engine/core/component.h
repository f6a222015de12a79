#pragma once

#include "engine/core/detail/component_life.h"
#include "engine/core/detail/scene_key.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time_mode.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine
{

class Transform;
class Collider2D;
struct PointerEvent;

/// Which hooks a component type overrides. The scene lists a component for the per-frame hooks it
/// overrides, and the UI hands pointer events only to the components that override their hooks.
enum ComponentHookFlags : uint32_t
{
    HOOK_UPDATE = 1u << 0,
    HOOK_LATE_UPDATE = 1u << 1,
    HOOK_FIXED_UPDATE = 1u << 2,
    HOOK_POINTER_DOWN = 1u << 3,
    HOOK_POINTER_UP = 1u << 4,
    HOOK_POINTER_CLICK = 1u << 5,
    /// Any of `OnBeginDrag`, `OnDrag` and `OnEndDrag`.
    HOOK_DRAG = 1u << 6,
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
    /// The hooks this type overrides (`ComponentHookFlags`). `ComponentBase` finds them at compile time.
    virtual uint32_t OverriddenHooks() const = 0;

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
    // Pointer events go to the first object, from the one hit upwards through its parents, with an
    // active and enabled component that overrides the event's hook; every such component of that
    // object gets it. A release goes to the object that got the press, wherever it happens; a click
    // is a press and a release over the same object; a drag starts when a held pointer has moved past
    // the drag threshold, and the pressed object then loses its click.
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

    // The scene's bookkeeping (see `Detail::SceneKey`).
    /// Attaches this component, which belongs to no object yet, to `object`.
    void AttachTo(SceneObject& object, Detail::SceneKey) { _sceneObject = &object; }
    Detail::ComponentLife& Life(Detail::SceneKey) { return _life; }

private:
    SceneObject* _sceneObject = nullptr;
    bool _enabled = true;
    Detail::ComponentLife _life;
};

namespace Detail
{
/// `flag` when `Found` (the type of `&Derived::Hook`) is not that of `Component`'s own empty hook,
/// `Own`: an override anywhere below `Component` makes the member a member of that class.
template <class Found, class Own> constexpr uint32_t IfOverridden(uint32_t flag)
{
    return std::is_same_v<Found, Own> ? 0u : flag;
}

template <class Derived> constexpr uint32_t HooksOf()
{
    using Plain = void (Component::*)();
    using Pointer = void (Component::*)(const PointerEvent&);
    return IfOverridden<decltype(&Derived::Update), Plain>(HOOK_UPDATE) |
           IfOverridden<decltype(&Derived::LateUpdate), Plain>(HOOK_LATE_UPDATE) |
           IfOverridden<decltype(&Derived::FixedUpdate), Plain>(HOOK_FIXED_UPDATE) |
           IfOverridden<decltype(&Derived::OnPointerDown), Pointer>(HOOK_POINTER_DOWN) |
           IfOverridden<decltype(&Derived::OnPointerUp), Pointer>(HOOK_POINTER_UP) |
           IfOverridden<decltype(&Derived::OnPointerClick), Pointer>(HOOK_POINTER_CLICK) |
           IfOverridden<decltype(&Derived::OnBeginDrag), Pointer>(HOOK_DRAG) |
           IfOverridden<decltype(&Derived::OnDrag), Pointer>(HOOK_DRAG) |
           IfOverridden<decltype(&Derived::OnEndDrag), Pointer>(HOOK_DRAG);
}
} // namespace Detail

/// The base for concrete components: copies by copy construction (so every field, including `Ref`
/// handles, is copied and then remapped into the copied tree) and tells the scene and the UI which hooks
/// the type overrides, found at compile time, so that an overridden hook is always called. `Base` lets a
/// concrete component derive from an abstract game component.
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

// The component templates of `SceneObject` and `Component`, which need both classes complete.

template <class T, class... Args> T& SceneObject::AddComponent(Args&&... args)
{
    return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T> T* SceneObject::GetComponent() const
{
    for (const auto& component : _components)
    {
        if (auto* typed = dynamic_cast<T*>(component.get()); typed != nullptr && component->IsAlive())
        {
            return typed;
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::GetComponents() const
{
    std::vector<T*> found;
    for (const auto& component : _components)
    {
        if (auto* typed = dynamic_cast<T*>(component.get()); typed != nullptr && component->IsAlive())
        {
            found.push_back(typed);
        }
    }
    return found;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const
{
    // Template objects are never active in hierarchy; their own flags decide there.
    if (!includeInactive && !(_inScene ? _activeInHierarchy : _activeSelf))
    {
        return;
    }
    for (const auto& component : _components)
    {
        if (auto* typed = dynamic_cast<T*>(component.get()); typed != nullptr && component->IsAlive())
        {
            found.push_back(typed);
            if (firstOnly)
            {
                return;
            }
        }
    }
    for (const SceneObject* child : _children)
    {
        child->CollectInChildren(found, includeInactive, firstOnly);
        if (firstOnly && !found.empty())
        {
            return;
        }
    }
}

template <class T> T* SceneObject::GetComponentInChildren(bool includeInactive) const
{
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T> std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <class T> T* SceneObject::GetComponentInParent() const
{
    for (const SceneObject* current = this; current != nullptr; current = current->_parent)
    {
        if (T* found = current->GetComponent<T>())
        {
            return found;
        }
    }
    return nullptr;
}

template <class T>
requires std::is_base_of_v<Component, T> T& SceneObject::Instantiate(const T& component, SceneObject* parent)
{
    const SceneObject& original = component.GetSceneObject();
    size_t index = 0;
    while (&original.GetComponentAt(index) != &component)
    {
        ++index;
    }
    SceneObject& copy = Instantiate(original, parent);
    return static_cast<T&>(copy.GetComponentAt(index));
}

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
