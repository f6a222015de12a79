#pragma once

#include "engine/core/component.h"
#include "engine/core/detail/frame_lists.h"
#include "engine/core/detail/hook_calls.h"
#include "engine/core/detail/scene_key.h"
#include "engine/core/ref.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene_object.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{

class Object;

/// The one scene: owns every scene object (and every template tree), runs the component hooks in
/// their order and keeps the per-frame lists. `Scene::Current()` is the scene that the static
/// operations (`SceneObject::Create`, `Destroy`, `FindObjectsOfType`, ...) work on; the engine host
/// installs it.
class Scene
{
public:
    Scene();
    /// Tears the scene down (see `Teardown`) and uninstalls it if it is current.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The installed scene. Throws `Runtime::InvalidOperationException` when none is installed (no
    /// engine host exists): objects made then would belong to no run.
    static Scene& Current();
    static Scene* CurrentOrNull();
    /// Makes `scene` the current one (null uninstalls).
    static void SetCurrent(Scene* scene);

    /// The scene's root objects in order (template roots are not listed).
    const std::vector<SceneObject*>& RootObjects() const { return _roots; }
    /// Every object in the scene (not templates), depth first in scene order.
    std::vector<SceneObject*> AllObjects(bool includeInactive) const;
    /// How many objects (scene and template) are alive.
    size_t ObjectCount() const { return _liveObjects; }

    /// Components of type `T` on objects active in hierarchy, in scene order.
    template <class T> std::vector<T*> FindObjectsOfType() const;

    // Steps of the frame loop.
    /// Runs `Start` of the components enabled since the last call.
    void RunPendingStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void RunLateUpdates();
    /// Resumes due routines and runs due scheduled calls.
    void RunRoutines();
    /// Destroys what `Destroy` queued and frees what was destroyed.
    void RunEndOfFrame();

    /// Calls `OnApplicationQuit` on every component of an active object.
    void BroadcastQuit();
    /// Calls `OnApplicationFocus` on every component of an active object.
    void BroadcastFocus(bool hasFocus);
    /// Destroys every object: scene objects with disable and destroy hooks, then templates.
    void Teardown();

    /// Queues `object` for destruction at the end of the frame (a scene object with its subtree).
    void Destroy(Object& object);
    /// Destroys `object` now: disable hooks (if it was active), then destroy hooks, then handles read
    /// empty. Memory is released once no hook or frame is running.
    void DestroyImmediate(Object& object);

    RoutineScheduler& Routines() { return _routines; }

    /// Calls `hook` on `component`, logging a failure that escapes it with the component's context.
    void CallHook(Component& component, const char* hookName, const std::function<void(Component&)>& hook);

    // The bookkeeping objects and components ask of their scene (see `Detail::SceneKey`); the scene
    // passes its own key as `{}`.
    /// A new object of this scene, detached: in no list of roots and not in the scene yet.
    SceneObject& NewDetached(std::string name, Detail::SceneKey);
    /// Makes the detached `object` the last child of `parent`, or the scene's last root when null.
    void AttachDetached(SceneObject& object, SceneObject* parent, Detail::SceneKey);
    /// Makes the detached `object` the root of a template tree.
    void AddTemplateRoot(SceneObject& object, Detail::SceneKey);
    /// The scene's roots, or the roots of the template trees.
    std::vector<SceneObject*>& RootList(bool inScene, Detail::SceneKey);
    /// Brings `object`'s activity in hierarchy up to date, running the hooks that the change calls for.
    void RefreshActivity(SceneObject& object, Detail::SceneKey);
    /// Attaches `component` last to `object`; on an active object runs its `Awake` and `OnEnable`.
    void AttachComponent(SceneObject& object, std::unique_ptr<Component> component, Detail::SceneKey);
    /// Lists the component for its frame hooks and runs its `OnEnable`.
    void EnableComponent(Component& component, Detail::SceneKey);
    /// Takes the component off the per-frame lists and runs its `OnDisable`.
    void DisableComponent(Component& component, Detail::SceneKey);

private:
    // Creation and activation order (scene_activation.cpp).
    /// Sets the activity in hierarchy of `object` and of the part of its subtree that changes with it
    /// (when activating, the children active themselves), and lists them in the order hooks run.
    static void MarkSubtree(SceneObject& object, bool active, std::vector<SceneObject*>& marked);
    void Activate(SceneObject& object);
    void Deactivate(SceneObject& object);
    /// Runs `component`'s `Awake` (first time) and then, if it is still due, its `OnEnable`.
    void AwakeAndEnable(Component& component);

    // Hook broadcasting (scene_broadcast.cpp).
    /// Runs `hook` on every awoken component of the active scene objects, in scene order.
    template <class Hook> void BroadcastToAwoken(const char* hookName, Hook hook);
    /// Runs one hook as a call of its own (see `FinishHooks`).
    template <class Hook> void RunHook(Component& component, const char* hookName, Hook&& hook);
    /// Ends a hook call; the outermost one releases what was destroyed meanwhile.
    void FinishHooks();

    // Destruction and teardown (scene_destruction.cpp).
    void DestroySceneObjectNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    /// Runs `OnDestroy` of a live component whose `Awake` ran, once.
    static void RunDestroyHook(Component& component);
    /// Takes a destroyed component out of every list of the scene and makes its handles read empty.
    void Retire(Component& component);
    void Release(SceneObject& object);
    void FreeGraveyard();

    template <class Visit> void VisitInSceneOrder(Visit&& visit, bool includeInactive) const;

    std::vector<std::unique_ptr<SceneObject>> _storage;
    std::vector<SceneObject*> _roots;
    std::vector<SceneObject*> _templateRoots;
    size_t _liveObjects = 0;
    Detail::FrameLists _frameLists;
    Detail::HookCalls _hooks;
    std::vector<Ref<Object>> _destroyQueue;
    std::vector<std::unique_ptr<SceneObject>> _graveyardObjects;
    std::vector<std::unique_ptr<Component>> _graveyardComponents;
    RoutineScheduler _routines;
};

/// Queues `object` (a scene object with its subtree, a component or an asset) for destruction at the
/// end of the frame. Null is ignored.
void Destroy(Object* object);
void Destroy(Object& object);
/// Destroys `object` at once (see `Scene::DestroyImmediate`). Null is ignored.
void DestroyImmediate(Object* object);
void DestroyImmediate(Object& object);

/// Components of type `T` on objects active in the current scene, in scene order.
template <class T> std::vector<T*> FindObjectsOfType()
{
    return Scene::Current().FindObjectsOfType<T>();
}

/// The first of them, or null.
template <class T> T* FindObjectOfType()
{
    auto found = Scene::Current().FindObjectsOfType<T>();
    return found.empty() ? nullptr : found.front();
}

template <class Visit> void Scene::VisitInSceneOrder(Visit&& visit, bool includeInactive) const
{
    std::vector<SceneObject*> stack(_roots.rbegin(), _roots.rend());
    while (!stack.empty())
    {
        SceneObject* current = stack.back();
        stack.pop_back();
        if (!includeInactive && !current->ActiveInHierarchy())
        {
            continue;
        }
        visit(*current);
        const auto& children = current->Children();
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
}

template <class Hook> void Scene::RunHook(Component& component, const char* hookName, Hook&& hook)
{
    _hooks.Enter();
    Detail::HookCalls::Call(component, hookName, hook);
    FinishHooks();
}

template <class T> std::vector<T*> Scene::FindObjectsOfType() const
{
    std::vector<T*> found;
    VisitInSceneOrder(
        [&found](SceneObject& object)
        {
            for (size_t i = 0; i < object.ComponentCount(); ++i)
            {
                if (auto* typed = dynamic_cast<T*>(&object.GetComponentAt(i)))
                {
                    found.push_back(typed);
                }
            }
        },
        false);
    return found;
}

} // namespace Engine
