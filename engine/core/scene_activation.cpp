#include "engine/core/detail/scratch_list.h"
#include "engine/core/scene.h"

namespace Engine
{

SceneObject& Scene::NewDetached(std::string name, Detail::SceneKey)
{
    auto object = std::make_unique<SceneObject>(*this, std::move(name), Detail::SceneKey{});
    SceneObject& created = *object;
    created.SetStorageSlot(_storage.size(), {});
    _storage.push_back(std::move(object));
    ++_liveObjects;
    return created;
}

void Scene::AttachDetached(SceneObject& object, SceneObject* parent, Detail::SceneKey)
{
    bool inScene = true;
    if (parent != nullptr)
    {
        parent->AdoptChild(object, {});
        inScene = parent->IsInScene();
    }
    else
    {
        _roots.push_back(&object);
    }
    object.SetInScene(inScene, {});
}

void Scene::AddTemplateRoot(SceneObject& object, Detail::SceneKey)
{
    _templateRoots.push_back(&object);
}

std::vector<SceneObject*>& Scene::RootList(bool inScene, Detail::SceneKey)
{
    return inScene ? _roots : _templateRoots;
}

void Scene::AttachComponent(SceneObject& object, std::unique_ptr<Component> component, Detail::SceneKey)
{
    Component& attached = *component;
    attached.AttachTo(object, {});
    object.AppendComponent(std::move(component), {});
    if (!object.ActiveInHierarchy())
    {
        return;
    }
    _hooks.Enter();
    AwakeAndEnable(attached);
    FinishHooks();
}

void Scene::AwakeAndEnable(Component& component)
{
    Detail::ComponentLife& life = component.Life({});
    if (!life.awoken)
    {
        life.awoken = true;
        Detail::HookCalls::Call(component, "Awake", [](Component& c) { c.Awake(); });
    }
    if (component.IsAlive() && component.Enabled() && !life.enableCalled &&
        component.GetSceneObject().ActiveInHierarchy())
    {
        EnableComponent(component, {});
    }
}

void Scene::RefreshActivity(SceneObject& object, Detail::SceneKey)
{
    const SceneObject* parent = object.Parent();
    const bool active =
        object.ActiveSelf() && object.IsInScene() && (parent == nullptr || parent->ActiveInHierarchy());
    if (active == object.ActiveInHierarchy())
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

void Scene::MarkSubtree(SceneObject& object, bool active, std::vector<SceneObject*>& marked)
{
    Detail::ScratchList stackList;
    std::vector<SceneObject*>& stack = stackList.Items();
    stack.push_back(&object);
    while (!stack.empty())
    {
        SceneObject* current = stack.back();
        stack.pop_back();
        current->SetActiveInHierarchy(active, {});
        marked.push_back(current);
        const auto& children = current->Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
        {
            const bool changes = active ? (*child)->ActiveSelf() && !(*child)->ActiveInHierarchy()
                                        : (*child)->ActiveInHierarchy();
            if (changes)
            {
                stack.push_back(*child);
            }
        }
    }
}

void Scene::Activate(SceneObject& object)
{
    // The whole subtree is marked active before any hook runs, so a hook sees its siblings and
    // children already active.
    Detail::ScratchList activatedList;
    std::vector<SceneObject*>& activated = activatedList.Items();
    MarkSubtree(object, true, activated);
    _hooks.Enter();
    for (SceneObject* current : activated)
    {
        for (size_t i = 0; i < current->ComponentCount(); ++i)
        {
            if (!current->IsAlive() || !current->ActiveInHierarchy())
            {
                break;
            }
            Component& component = current->GetComponentAt(i);
            if (component.IsAlive())
            {
                AwakeAndEnable(component);
            }
        }
    }
    FinishHooks();
}

void Scene::Deactivate(SceneObject& object)
{
    Detail::ScratchList deactivatedList;
    std::vector<SceneObject*>& deactivated = deactivatedList.Items();
    MarkSubtree(object, false, deactivated);
    _hooks.Enter();
    for (SceneObject* current : deactivated)
    {
        for (size_t i = 0; i < current->ComponentCount(); ++i)
        {
            Component& component = current->GetComponentAt(i);
            _routines.StopAllOf(component);
            if (component.Life({}).enableCalled && !current->ActiveInHierarchy())
            {
                DisableComponent(component, {});
            }
        }
    }
    FinishHooks();
}

void Scene::EnableComponent(Component& component, Detail::SceneKey)
{
    component.Life({}).enableCalled = true;
    _frameLists.Enlist(component);
    RunHook(component, "OnEnable", [](Component& c) { c.OnEnable(); });
}

void Scene::DisableComponent(Component& component, Detail::SceneKey)
{
    component.Life({}).enableCalled = false;
    _frameLists.Delist(component);
    RunHook(component, "OnDisable", [](Component& c) { c.OnDisable(); });
}

} // namespace Engine
