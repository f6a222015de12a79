#include "engine/core/scene.h"

namespace Engine
{

template <class Hook> void Scene::BroadcastToAwoken(const char* hookName, Hook hook)
{
    // Collected first: a hook may add or destroy components while the broadcast runs.
    std::vector<Ref<Component>> receivers;
    VisitInSceneOrder(
        [&receivers](SceneObject& object)
        {
            for (size_t i = 0; i < object.ComponentCount(); ++i)
            {
                Component& component = object.GetComponentAt(i);
                if (component.Life({}).awoken)
                {
                    receivers.emplace_back(&component);
                }
            }
        },
        false);
    _hooks.Enter();
    for (const Ref<Component>& receiver : receivers)
    {
        if (Component* component = receiver.Get())
        {
            Detail::HookCalls::Call(*component, hookName, hook);
        }
    }
    FinishHooks();
}

void Scene::BroadcastQuit()
{
    BroadcastToAwoken("OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
}

void Scene::BroadcastFocus(bool hasFocus)
{
    BroadcastToAwoken("OnApplicationFocus", [hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void Scene::CallHook(Component& component, const char* hookName, const std::function<void(Component&)>& hook)
{
    RunHook(component, hookName, hook);
}

void Scene::FinishHooks()
{
    if (_hooks.Leave())
    {
        FreeGraveyard();
    }
}

} // namespace Engine
