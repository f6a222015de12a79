#include "engine/core/scene.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

#include <algorithm>

namespace Engine
{
namespace
{
Scene* s_current = nullptr;
// Bounds the end-of-frame loop when destroy hooks keep queueing more destruction.
constexpr int MAX_DESTROY_ROUNDS = 16;

std::string HookContext(const Component& component, const char* hookName)
{
    return std::string(hookName) + " of a component on \"" + component.GetSceneObject().Name() + "\"";
}

template <class Hook> void Guarded(Component& component, const char* hookName, Hook&& hook)
{
    try
    {
        hook(component);
    }
    catch (...)
    {
        Log::Exception(std::current_exception(), HookContext(component, hookName));
    }
}

/// A cleared list borrowed from a per-thread pool for the length of one call, so that activating and
/// destroying objects allocate nothing once warmed up. Nested calls borrow lists of their own.
class ScratchList
{
public:
    ScratchList()
    {
        auto& pool = Pool();
        if (!pool.empty())
        {
            _items = std::move(pool.back());
            pool.pop_back();
        }
    }
    ~ScratchList()
    {
        _items.clear();
        Pool().push_back(std::move(_items));
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;

    std::vector<SceneObject*>& Items() { return _items; }

private:
    static std::vector<std::vector<SceneObject*>>& Pool()
    {
        thread_local std::vector<std::vector<SceneObject*>> pool;
        return pool;
    }

    std::vector<SceneObject*> _items;
};

void CollectSubtree(SceneObject& object, std::vector<SceneObject*>& out)
{
    out.push_back(&object);
    for (SceneObject* child : object.Children())
    {
        CollectSubtree(*child, out);
    }
}
} // namespace

Scene::Scene() = default;

Scene::~Scene()
{
    Teardown();
    if (s_current == this)
    {
        s_current = nullptr;
    }
}

Scene& Scene::Current()
{
    if (s_current == nullptr)
    {
        // Code that runs before any host exists (tools, small tests) gets a process-wide scene.
        s_current = new Scene();
    }
    return *s_current;
}

Scene* Scene::CurrentOrNull()
{
    return s_current;
}

void Scene::SetCurrent(Scene* scene)
{
    s_current = scene;
}

std::vector<SceneObject*> Scene::AllObjects(bool includeInactive) const
{
    std::vector<SceneObject*> found;
    VisitInSceneOrder([&found](SceneObject& object) { found.push_back(&object); }, includeInactive);
    return found;
}

SceneObject& Scene::NewDetached(std::string name)
{
    auto object = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name), false));
    SceneObject& created = *object;
    created._storageSlot = _storage.size();
    _storage.push_back(std::move(object));
    ++_liveObjects;
    return created;
}

void Scene::AttachDetached(SceneObject& object, SceneObject* parent)
{
    bool inScene = true;
    if (parent != nullptr)
    {
        object._parent = parent;
        parent->_children.push_back(&object);
        inScene = parent->_inScene;
    }
    else
    {
        _roots.push_back(&object);
    }
    MarkInScene(object, inScene);
}

void Scene::MarkInScene(SceneObject& object, bool inScene)
{
    object._inScene = inScene;
    for (SceneObject* child : object._children)
    {
        MarkInScene(*child, inScene);
    }
}

void Scene::AttachComponent(SceneObject& object, std::unique_ptr<Component> component)
{
    Component& attached = *component;
    attached._sceneObject = &object;
    object._components.push_back(std::move(component));
    if (!object._activeInHierarchy)
    {
        return;
    }
    ++_busyDepth;
    attached._awoken = true;
    Guarded(attached, "Awake", [](Component& c) { c.Awake(); });
    if (attached.IsAlive() && attached._enabled && !attached._enableCalled && object._activeInHierarchy)
    {
        EnableComponent(attached);
    }
    FinishHooks();
}

void Scene::RefreshActivity(SceneObject& object)
{
    const bool active = object._activeSelf && object._inScene &&
                        (object._parent == nullptr || object._parent->_activeInHierarchy);
    if (active == object._activeInHierarchy)
    {
        return;
    }
    if (active)
    {
        Activate(object);
    }
    else
    {
        Deactivate(object);
    }
}

void Scene::Activate(SceneObject& object)
{
    // The whole subtree is marked active before any hook runs, so a hook sees its siblings and
    // children already active.
    ScratchList activatedList;
    ScratchList stackList;
    std::vector<SceneObject*>& activated = activatedList.Items();
    std::vector<SceneObject*>& stack = stackList.Items();
    stack.push_back(&object);
    while (!stack.empty())
    {
        SceneObject* current = stack.back();
        stack.pop_back();
        current->_activeInHierarchy = true;
        activated.push_back(current);
        for (auto child = current->_children.rbegin(); child != current->_children.rend(); ++child)
        {
            if ((*child)->_activeSelf && !(*child)->_activeInHierarchy)
            {
                stack.push_back(*child);
            }
        }
    }
    ++_busyDepth;
    for (SceneObject* current : activated)
    {
        for (size_t i = 0; i < current->_components.size(); ++i)
        {
            if (!current->IsAlive() || !current->_activeInHierarchy)
            {
                break;
            }
            Component& component = *current->_components[i];
            if (!component.IsAlive())
            {
                continue;
            }
            if (!component._awoken)
            {
                component._awoken = true;
                Guarded(component, "Awake", [](Component& c) { c.Awake(); });
            }
            if (component.IsAlive() && component._enabled && !component._enableCalled &&
                current->_activeInHierarchy)
            {
                EnableComponent(component);
            }
        }
    }
    FinishHooks();
}

void Scene::Deactivate(SceneObject& object)
{
    ScratchList deactivatedList;
    ScratchList stackList;
    std::vector<SceneObject*>& deactivated = deactivatedList.Items();
    std::vector<SceneObject*>& stack = stackList.Items();
    stack.push_back(&object);
    while (!stack.empty())
    {
        SceneObject* current = stack.back();
        stack.pop_back();
        current->_activeInHierarchy = false;
        deactivated.push_back(current);
        for (auto child = current->_children.rbegin(); child != current->_children.rend(); ++child)
        {
            if ((*child)->_activeInHierarchy)
            {
                stack.push_back(*child);
            }
        }
    }
    ++_busyDepth;
    for (SceneObject* current : deactivated)
    {
        for (size_t i = 0; i < current->_components.size(); ++i)
        {
            Component& component = *current->_components[i];
            _routines.StopAllOf(component);
            if (component._enableCalled && !current->_activeInHierarchy)
            {
                DisableComponent(component);
            }
        }
    }
    FinishHooks();
}

void Scene::EnableComponent(Component& component)
{
    component._enableCalled = true;
    const uint32_t hooks = component.OverriddenHooks();
    if ((hooks & HOOK_UPDATE) != 0)
    {
        AddToList(_updates, component, &Component::_updateSlot);
    }
    if ((hooks & HOOK_LATE_UPDATE) != 0)
    {
        AddToList(_lateUpdates, component, &Component::_lateUpdateSlot);
    }
    if ((hooks & HOOK_FIXED_UPDATE) != 0)
    {
        AddToList(_fixedUpdates, component, &Component::_fixedUpdateSlot);
    }
    ScheduleStart(component);
    ++_busyDepth;
    Guarded(component, "OnEnable", [](Component& c) { c.OnEnable(); });
    FinishHooks();
}

void Scene::DisableComponent(Component& component)
{
    component._enableCalled = false;
    RemoveFromList(_updates, component, &Component::_updateSlot);
    RemoveFromList(_lateUpdates, component, &Component::_lateUpdateSlot);
    RemoveFromList(_fixedUpdates, component, &Component::_fixedUpdateSlot);
    ++_busyDepth;
    Guarded(component, "OnDisable", [](Component& c) { c.OnDisable(); });
    FinishHooks();
}

void Scene::ScheduleStart(Component& component)
{
    if (!component._started && component._startSlot < 0)
    {
        component._startSlot = static_cast<int32_t>(_pendingStarts.size());
        _pendingStarts.push_back(&component);
    }
}

void Scene::UnscheduleStart(Component& component)
{
    if (component._startSlot >= 0)
    {
        _pendingStarts[static_cast<size_t>(component._startSlot)] = nullptr;
        component._startSlot = -1;
        // Objects made and destroyed between two frames (pools warming up) leave no trail behind.
        while (!_pendingStarts.empty() && _pendingStarts.back() == nullptr)
        {
            _pendingStarts.pop_back();
        }
    }
}

void Scene::AddToList(FrameList& list, Component& component, int32_t Component::*slot)
{
    if (component.*slot >= 0)
    {
        return;
    }
    component.*slot = static_cast<int32_t>(list.items.size());
    list.items.push_back(&component);
}

void Scene::RemoveFromList(FrameList& list, Component& component, int32_t Component::*slot)
{
    if (component.*slot < 0)
    {
        return;
    }
    list.items[static_cast<size_t>(component.*slot)] = nullptr;
    component.*slot = -1;
    list.dirty = true;
}

void Scene::CompactList(FrameList& list, int32_t Component::*slot)
{
    size_t kept = 0;
    for (Component* item : list.items)
    {
        if (item != nullptr)
        {
            item->*slot = static_cast<int32_t>(kept);
            list.items[kept++] = item;
        }
    }
    list.items.resize(kept);
    list.dirty = false;
}

template <class Hook> void Scene::RunFrameList(FrameList& list, Hook hook, const char* hookName)
{
    ++_busyDepth;
    // Components enabled during this pass join from the next frame.
    const size_t count = list.items.size();
    for (size_t i = 0; i < count; ++i)
    {
        Component* component = list.items[i];
        if (component != nullptr && component->_started)
        {
            Guarded(*component, hookName, hook);
        }
    }
    --_busyDepth;
}

void Scene::RunPendingStarts()
{
    ++_busyDepth;
    while (!_pendingStarts.empty())
    {
        std::vector<Component*> batch;
        batch.swap(_pendingStarts);
        // Slots index the scene's list; the batch is out of it, so a component disabled and enabled
        // again by a Start below queues itself anew.
        for (Component* component : batch)
        {
            if (component != nullptr)
            {
                component->_startSlot = -1;
            }
        }
        for (Component* component : batch)
        {
            if (component == nullptr)
            {
                continue;
            }
            if (!component->IsAlive() || component->_started || !component->IsActiveAndEnabled())
            {
                continue;
            }
            component->_started = true;
            Guarded(*component, "Start", [](Component& c) { c.Start(); });
        }
    }
    FinishHooks();
}

void Scene::RunFixedUpdates()
{
    RunFrameList(
        _fixedUpdates, [](Component& c) { c.FixedUpdate(); }, "FixedUpdate");
    if (_fixedUpdates.dirty && _busyDepth == 0)
    {
        CompactList(_fixedUpdates, &Component::_fixedUpdateSlot);
    }
}

void Scene::RunUpdates()
{
    RunFrameList(
        _updates, [](Component& c) { c.Update(); }, "Update");
    if (_updates.dirty && _busyDepth == 0)
    {
        CompactList(_updates, &Component::_updateSlot);
    }
}

void Scene::RunLateUpdates()
{
    RunFrameList(
        _lateUpdates, [](Component& c) { c.LateUpdate(); }, "LateUpdate");
    if (_lateUpdates.dirty && _busyDepth == 0)
    {
        CompactList(_lateUpdates, &Component::_lateUpdateSlot);
    }
}

void Scene::RunRoutines()
{
    ++_busyDepth;
    _routines.Run();
    FinishHooks();
}

void Scene::RunEndOfFrame()
{
    for (int round = 0; round < MAX_DESTROY_ROUNDS && !_destroyQueue.empty(); ++round)
    {
        std::vector<Ref<Object>> queue;
        queue.swap(_destroyQueue);
        // A queued object may already be gone (destroyed at once, or with an ancestor earlier here).
        for (const Ref<Object>& target : queue)
        {
            if (Object* object = target.Get())
            {
                DestroyImmediate(*object);
            }
        }
    }
    if (_busyDepth == 0)
    {
        FreeGraveyard();
    }
}

template <class Hook> void Scene::BroadcastToAwoken(const char* hookName, Hook hook)
{
    // Collected first: a hook may add or destroy components while the broadcast runs.
    std::vector<Ref<Component>> receivers;
    VisitInSceneOrder(
        [&receivers](SceneObject& object)
        {
            for (const auto& component : object._components)
            {
                if (component->_awoken)
                {
                    receivers.emplace_back(component.get());
                }
            }
        },
        false);
    ++_busyDepth;
    for (const Ref<Component>& receiver : receivers)
    {
        if (Component* component = receiver.Get())
        {
            Guarded(*component, hookName, hook);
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

void Scene::Teardown()
{
    _tearingDown = true;
    while (!_roots.empty())
    {
        DestroyImmediate(*_roots.back());
    }
    while (!_templateRoots.empty())
    {
        DestroyImmediate(*_templateRoots.back());
    }
    // Detached objects (a copy interrupted by a failure) are the only ones left.
    while (!_storage.empty())
    {
        DestroyImmediate(*_storage.back());
    }
    _destroyQueue.clear();
    _pendingStarts.clear();
    _routines.Clear();
    if (_busyDepth == 0)
    {
        FreeGraveyard();
    }
    _tearingDown = false;
}

void Scene::Destroy(Object& object)
{
    if (!object.IsAlive())
    {
        return;
    }
    if (auto* sceneObject = dynamic_cast<SceneObject*>(&object))
    {
        if (sceneObject->_destroyQueued)
        {
            return;
        }
        sceneObject->_destroyQueued = true;
    }
    else if (auto* component = dynamic_cast<Component*>(&object))
    {
        if (component->_destroyQueued)
        {
            return;
        }
        component->_destroyQueued = true;
    }
    else
    {
        Log::Warning("Destroy: \"" + object.Name() + "\" is not a scene object or component; ignored");
        return;
    }
    _destroyQueue.emplace_back(&object);
}

void Scene::DestroyImmediate(Object& object)
{
    if (!object.IsAlive())
    {
        return;
    }
    if (auto* sceneObject = dynamic_cast<SceneObject*>(&object))
    {
        DestroySceneObjectNow(*sceneObject);
    }
    else if (auto* component = dynamic_cast<Component*>(&object))
    {
        DestroyComponentNow(*component);
    }
    else
    {
        Log::Warning("DestroyImmediate: \"" + object.Name() +
                     "\" is not a scene object or component; ignored");
    }
}

void Scene::DestroySceneObjectNow(SceneObject& object)
{
    ++_busyDepth;
    if (object._activeInHierarchy)
    {
        Deactivate(object);
    }
    ScratchList subtreeList;
    std::vector<SceneObject*>& subtree = subtreeList.Items();
    CollectSubtree(object, subtree);
    for (SceneObject* member : subtree)
    {
        for (size_t i = 0; i < member->_components.size(); ++i)
        {
            Component& component = *member->_components[i];
            if (component.IsAlive() && component._awoken)
            {
                component._awoken = false;
                Guarded(component, "OnDestroy", [](Component& c) { c.OnDestroy(); });
            }
        }
    }
    if (!object.IsAlive())
    {
        FinishHooks();
        return;
    }
    // Destroy hooks may have added children; they go with the rest.
    subtree.clear();
    CollectSubtree(object, subtree);
    object.DetachFromParent();
    for (SceneObject* member : subtree)
    {
        for (const auto& component : member->_components)
        {
            _routines.StopAllOf(*component);
            _routines.CancelAllOf(*component);
            UnscheduleStart(*component);
            RemoveFromList(_updates, *component, &Component::_updateSlot);
            RemoveFromList(_lateUpdates, *component, &Component::_lateUpdateSlot);
            RemoveFromList(_fixedUpdates, *component, &Component::_fixedUpdateSlot);
            component->MarkDestroyed();
        }
        member->MarkDestroyed();
        member->_activeInHierarchy = false;
        --_liveObjects;
        Release(*member);
    }
    FinishHooks();
}

void Scene::DestroyComponentNow(Component& component)
{
    ++_busyDepth;
    if (component._enableCalled)
    {
        DisableComponent(component);
    }
    if (component.IsAlive() && component._awoken)
    {
        component._awoken = false;
        Guarded(component, "OnDestroy", [](Component& c) { c.OnDestroy(); });
    }
    if (component.IsAlive())
    {
        _routines.StopAllOf(component);
        _routines.CancelAllOf(component);
        UnscheduleStart(component);
        RemoveFromList(_updates, component, &Component::_updateSlot);
        RemoveFromList(_lateUpdates, component, &Component::_lateUpdateSlot);
        RemoveFromList(_fixedUpdates, component, &Component::_fixedUpdateSlot);
        component.MarkDestroyed();
        auto& components = component._sceneObject->_components;
        const auto found = std::find_if(components.begin(), components.end(),
                                        [&component](const auto& item) { return item.get() == &component; });
        if (found != components.end())
        {
            _graveyardComponents.push_back(std::move(*found));
            components.erase(found);
        }
    }
    FinishHooks();
}

void Scene::Release(SceneObject& object)
{
    const size_t slot = object._storageSlot;
    if (slot < _storage.size() && _storage[slot].get() == &object)
    {
        std::unique_ptr<SceneObject> owned = std::move(_storage[slot]);
        if (slot + 1 != _storage.size())
        {
            _storage[slot] = std::move(_storage.back());
            _storage[slot]->_storageSlot = slot;
        }
        _storage.pop_back();
        _graveyardObjects.push_back(std::move(owned));
    }
}

void Scene::FinishHooks()
{
    if (--_busyDepth == 0)
    {
        FreeGraveyard();
    }
}

void Scene::FreeGraveyard()
{
    // Children of a freed object are freed separately; break the links first so no destructor
    // walks into freed memory.
    for (const auto& object : _graveyardObjects)
    {
        object->_children.clear();
        object->_parent = nullptr;
    }
    _graveyardComponents.clear();
    _graveyardObjects.clear();
    if (_updates.dirty)
    {
        CompactList(_updates, &Component::_updateSlot);
    }
    if (_lateUpdates.dirty)
    {
        CompactList(_lateUpdates, &Component::_lateUpdateSlot);
    }
    if (_fixedUpdates.dirty)
    {
        CompactList(_fixedUpdates, &Component::_fixedUpdateSlot);
    }
}

void Scene::CallHook(Component& component, const char* hookName, const std::function<void(Component&)>& hook)
{
    ++_busyDepth;
    Guarded(component, hookName, hook);
    FinishHooks();
}

namespace
{
/// The scene that owns `object`: its own for scene objects and live components, else the current one.
Scene& SceneOf(Object& object)
{
    if (auto* sceneObject = dynamic_cast<SceneObject*>(&object))
    {
        return sceneObject->GetScene();
    }
    if (auto* component = dynamic_cast<Component*>(&object); component != nullptr && component->IsAlive())
    {
        return component->GetSceneObject().GetScene();
    }
    return Scene::Current();
}
} // namespace

void Destroy(Object* object)
{
    if (object != nullptr)
    {
        Destroy(*object);
    }
}

void Destroy(Object& object)
{
    SceneOf(object).Destroy(object);
}

void DestroyImmediate(Object* object)
{
    if (object != nullptr)
    {
        DestroyImmediate(*object);
    }
}

void DestroyImmediate(Object& object)
{
    SceneOf(object).DestroyImmediate(object);
}

} // namespace Engine
