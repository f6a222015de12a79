#pragma once

#include "engine/core/ref.h"
#include "engine/core/routine_scheduler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine
{

class Object;
class SceneObject;
class Component;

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

private:
    friend class SceneObject;
    friend class Component;

    struct FrameList
    {
        std::vector<Component*> items;
        bool dirty = false;
    };

    SceneObject& NewDetached(std::string name);
    void AttachComponent(SceneObject& object, std::unique_ptr<Component> component);
    void RefreshActivity(SceneObject& object);
    void Activate(SceneObject& object);
    void Deactivate(SceneObject& object);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void DestroySceneObjectNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void Release(SceneObject& object);
    void FreeGraveyard();
    void ScheduleStart(Component& component);
    void UnscheduleStart(Component& component);
    void AttachDetached(SceneObject& object, SceneObject* parent);
    static void MarkInScene(SceneObject& object, bool inScene);
    void FinishHooks();
    template <class Hook> void RunFrameList(FrameList& list, Hook hook, const char* hookName);
    /// Runs `hook` on every awoken component of the active scene objects, in scene order.
    template <class Hook> void BroadcastToAwoken(const char* hookName, Hook hook);
    static void AddToList(FrameList& list, Component& component, int32_t Component::*slot);
    static void RemoveFromList(FrameList& list, Component& component, int32_t Component::*slot);
    static void CompactList(FrameList& list, int32_t Component::*slot);
    template <class Visit> void VisitInSceneOrder(Visit&& visit, bool includeInactive) const;

    std::vector<std::unique_ptr<SceneObject>> _storage;
    std::vector<SceneObject*> _roots;
    std::vector<SceneObject*> _templateRoots;
    size_t _liveObjects = 0;
    FrameList _updates;
    FrameList _lateUpdates;
    FrameList _fixedUpdates;
    std::vector<Component*> _pendingStarts;
    std::vector<Ref<Object>> _destroyQueue;
    std::vector<std::unique_ptr<SceneObject>> _graveyardObjects;
    std::vector<std::unique_ptr<Component>> _graveyardComponents;
    RoutineScheduler _routines;
    int _busyDepth = 0;
    bool _tearingDown = false;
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

} // namespace Engine

#include "engine/core/scene_object.h"

namespace Engine
{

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
