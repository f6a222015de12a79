#include "engine/core/detail/scratch_list.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace Engine
{
namespace
{
// Bounds the end-of-frame loop when destroy hooks keep queueing more destruction.
constexpr int MAX_DESTROY_ROUNDS = 16;

void CollectSubtree(SceneObject& object, std::vector<SceneObject*>& out)
{
    out.push_back(&object);
    for (SceneObject* child : object.Children())
    {
        CollectSubtree(*child, out);
    }
}

void WarnNotDestroyable(const char* operation, const Object& object)
{
    Log::Warning(std::string(operation) + ": \"" + object.Name() +
                 "\" is not a scene object or component; ignored");
}

/// The scene that owns `object`: its own for scene objects and live components, else the current one
/// (null when none is installed).
Scene* SceneOf(Object& object)
{
    if (auto* sceneObject = dynamic_cast<SceneObject*>(&object))
    {
        return &sceneObject->GetScene();
    }
    if (auto* component = dynamic_cast<Component*>(&object); component != nullptr && component->IsAlive())
    {
        return &component->GetSceneObject().GetScene();
    }
    return Scene::CurrentOrNull();
}

/// Runs `operation` of the scene that owns `object`; with no scene, ignores `object` as a scene would.
void InOwningScene(Object& object, void (Scene::*operation)(Object&), const char* operationName)
{
    if (Scene* scene = SceneOf(object))
    {
        (scene->*operation)(object);
    }
    else if (object.IsAlive())
    {
        WarnNotDestroyable(operationName, object);
    }
}
} // namespace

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
    if (_hooks.Idle())
    {
        FreeGraveyard();
    }
}

void Scene::Teardown()
{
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
    _frameLists.ClearStarts();
    _routines.Clear();
    if (_hooks.Idle())
    {
        FreeGraveyard();
    }
}

void Scene::Destroy(Object& object)
{
    if (!object.IsAlive())
    {
        return;
    }
    if (auto* sceneObject = dynamic_cast<SceneObject*>(&object))
    {
        if (!sceneObject->QueueDestroy({}))
        {
            return;
        }
    }
    else if (auto* component = dynamic_cast<Component*>(&object))
    {
        Detail::ComponentLife& life = component->Life({});
        if (life.destroyQueued)
        {
            return;
        }
        life.destroyQueued = true;
    }
    else
    {
        WarnNotDestroyable("Destroy", object);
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
        WarnNotDestroyable("DestroyImmediate", object);
    }
}

void Scene::DestroySceneObjectNow(SceneObject& object)
{
    _hooks.Enter();
    if (object.ActiveInHierarchy())
    {
        Deactivate(object);
    }
    Detail::ScratchList subtreeList;
    std::vector<SceneObject*>& subtree = subtreeList.Items();
    CollectSubtree(object, subtree);
    for (SceneObject* member : subtree)
    {
        for (size_t i = 0; i < member->ComponentCount(); ++i)
        {
            RunDestroyHook(member->GetComponentAt(i));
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
    object.Detach({});
    for (SceneObject* member : subtree)
    {
        for (size_t i = 0; i < member->ComponentCount(); ++i)
        {
            Retire(member->GetComponentAt(i));
        }
        member->MarkDestroyed({});
        member->SetActiveInHierarchy(false, {});
        --_liveObjects;
        Release(*member);
    }
    FinishHooks();
}

void Scene::DestroyComponentNow(Component& component)
{
    _hooks.Enter();
    if (component.Life({}).enableCalled)
    {
        DisableComponent(component, {});
    }
    RunDestroyHook(component);
    if (component.IsAlive())
    {
        Retire(component);
        if (auto owned = component.GetSceneObject().ReleaseComponent(component, {}))
        {
            _graveyardComponents.push_back(std::move(owned));
        }
    }
    FinishHooks();
}

void Scene::RunDestroyHook(Component& component)
{
    Detail::ComponentLife& life = component.Life({});
    if (component.IsAlive() && life.awoken)
    {
        life.awoken = false;
        Detail::HookCalls::Call(component, "OnDestroy", [](Component& c) { c.OnDestroy(); });
    }
}

void Scene::Retire(Component& component)
{
    _routines.StopAllOf(component);
    _routines.CancelAllOf(component);
    _frameLists.Unschedule(component);
    _frameLists.Delist(component);
    component.MarkDestroyed({});
}

void Scene::Release(SceneObject& object)
{
    const size_t slot = object.StorageSlot({});
    if (slot < _storage.size() && _storage[slot].get() == &object)
    {
        std::unique_ptr<SceneObject> owned = std::move(_storage[slot]);
        if (slot + 1 != _storage.size())
        {
            _storage[slot] = std::move(_storage.back());
            _storage[slot]->SetStorageSlot(slot, {});
        }
        _storage.pop_back();
        _graveyardObjects.push_back(std::move(owned));
    }
}

void Scene::FreeGraveyard()
{
    // Children of a freed object are freed separately; break the links first so no destructor
    // walks into freed memory.
    for (const auto& object : _graveyardObjects)
    {
        object->Unlink({});
    }
    _graveyardComponents.clear();
    _graveyardObjects.clear();
    _frameLists.Compact();
}

void Destroy(Object* object)
{
    if (object != nullptr)
    {
        Destroy(*object);
    }
}

void Destroy(Object& object)
{
    InOwningScene(object, &Scene::Destroy, "Destroy");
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
    InOwningScene(object, &Scene::DestroyImmediate, "DestroyImmediate");
}

} // namespace Engine
