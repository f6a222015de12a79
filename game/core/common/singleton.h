#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace Core
{

/// Base of the game's one-of-a-kind components (managers and screens). The first instance created in
/// the scene becomes `Instance`; a later one destroys its own object. Derive as
/// `class X : public Engine::ComponentBase<X, Core::Singleton<X>>`; a subclass that needs its own
/// creation work does it first and then calls `Singleton<X>::Awake()`.
template <class T> class Singleton : public Engine::Component
{
public:
    /// The live instance, or null when none exists (never made, or destroyed).
    static T* Instance() { return s_instance.Get(); }
    /// Whether a live instance exists.
    static bool IsInitialized() { return static_cast<bool>(s_instance); }
    /// The live instance, or a detached one holding the type's default values when there is none, for
    /// readers of tunables and modifiers that must go on without the component.
    static const T& InstanceOrDefault()
    {
        if (const T* instance = Instance())
        {
            return *instance;
        }
        static const T s_default;
        return s_default;
    }

    void Awake() override
    {
        if (s_instance && s_instance.Get() != this)
        {
            Engine::Destroy(GetSceneObject());
            return;
        }
        s_instance = static_cast<T*>(this);
    }

    void OnDestroy() override
    {
        if (s_instance.Get() == this)
        {
            s_instance.Reset();
        }
    }

private:
    inline static Engine::Ref<T> s_instance;
};

} // namespace Core
