#include "engine/core/scene_object.h"

#include "engine/core/component.h"
#include "engine/core/detail/scratch_list.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"

#include <algorithm>

namespace Engine
{
namespace
{
constexpr const char* CLONE_SUFFIX = "(Clone)";

struct Placement
{
    Vector2 position;
    float rotation;
    float scale;
};

Placement WorldPlacement(const Transform& transform)
{
    return {transform.Position(), transform.Rotation(), transform.LossyScale()};
}

void ApplyWorldPlacement(Transform& transform, const Placement& placement)
{
    const Transform* parent = transform.Parent();
    const float parentScale = parent != nullptr ? parent->LossyScale() : 1.0f;
    transform.SetLocalScale(parentScale != 0.0f ? placement.scale / parentScale : placement.scale);
    transform.SetRotation(placement.rotation);
    transform.SetPosition(placement.position);
}
} // namespace

SceneObject::SceneObject(Scene& scene, std::string name, Detail::SceneKey)
    : Object(std::move(name)), _scene(&scene), _transform(*this)
{
}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(std::string name)
{
    return Create(std::move(name), nullptr);
}

SceneObject& SceneObject::Create(std::string name, SceneObject* parent)
{
    Scene& scene = parent != nullptr ? parent->GetScene() : Scene::Current();
    SceneObject& created = scene.NewDetached(std::move(name), {});
    scene.AttachDetached(created, parent, {});
    scene.RefreshActivity(created, {});
    return created;
}

SceneObject& SceneObject::CreateTemplate(std::string name)
{
    Scene& scene = Scene::Current();
    SceneObject& created = scene.NewDetached(std::move(name), {});
    scene.AddTemplateRoot(created, {});
    return created;
}

SceneObject& SceneObject::CopyTree(const SceneObject& source, ReferenceMap& map, bool isRoot) const
{
    SceneObject& copy = _scene->NewDetached(isRoot ? source.Name() + CLONE_SUFFIX : source.Name(), {});
    map.Add(source, copy);
    copy._activeSelf = source._activeSelf;
    copy._layer = source._layer;
    copy._transform.SetLocalPosition(source._transform.LocalPosition());
    copy._transform.SetLocalRotation(source._transform.LocalRotation());
    copy._transform.SetLocalScale(source._transform.LocalScale());
    copy._components.reserve(source._components.size());
    copy._children.reserve(source._children.size());
    for (const auto& component : source._components)
    {
        if (!component->IsAlive())
        {
            continue;
        }
        std::unique_ptr<Component> cloned;
        {
            ReferenceMap::RecordingScope recording(map);
            cloned = component->Clone();
        }
        map.Add(*component, *cloned);
        cloned->AttachTo(copy, {});
        copy._components.push_back(std::move(cloned));
    }
    for (const SceneObject* child : source._children)
    {
        SceneObject& childCopy = CopyTree(*child, map, false);
        childCopy._parent = &copy;
        copy._children.push_back(&childCopy);
    }
    return copy;
}

SceneObject& SceneObject::CopyAttached(const SceneObject& original, SceneObject* parent)
{
    Detail::Scratch<ReferenceMap> scratch;
    ReferenceMap& map = scratch.Get();
    SceneObject& copy = original.CopyTree(original, map, true);
    map.RemapRecorded();
    original._scene->AttachDetached(copy, parent, {});
    return copy;
}

SceneObject& SceneObject::Instantiate(const SceneObject& original)
{
    return Instantiate(original, nullptr, true);
}

SceneObject& SceneObject::Instantiate(const SceneObject& original, SceneObject* parent,
                                      bool worldPositionStays)
{
    const Placement placement = WorldPlacement(original._transform);
    SceneObject& copy = CopyAttached(original, parent);
    if (worldPositionStays || parent == nullptr)
    {
        ApplyWorldPlacement(copy._transform, placement);
    }
    original._scene->RefreshActivity(copy, {});
    return copy;
}

SceneObject& SceneObject::Instantiate(const SceneObject& original, Vector2 position, float rotation,
                                      SceneObject* parent)
{
    SceneObject& copy = CopyAttached(original, parent);
    copy._transform.SetRotation(rotation);
    copy._transform.SetPosition(position);
    original._scene->RefreshActivity(copy, {});
    return copy;
}

SceneObject* SceneObject::Instantiate(std::string_view resourcePath, SceneObject* parent)
{
    const SceneObject* original = Resources::Load<SceneObject>(resourcePath);
    if (original == nullptr)
    {
        return nullptr;
    }
    return &Instantiate(*original, parent);
}

SceneObject* SceneObject::Find(std::string_view name, bool includeInactive)
{
    const std::vector<SceneObject*>& roots = Scene::Current().RootObjects();
    std::vector<SceneObject*> stack(roots.rbegin(), roots.rend());
    while (!stack.empty())
    {
        SceneObject* current = stack.back();
        stack.pop_back();
        if (!includeInactive && !current->_activeInHierarchy)
        {
            continue;
        }
        if (current->Name() == name)
        {
            return current;
        }
        stack.insert(stack.end(), current->_children.rbegin(), current->_children.rend());
    }
    return nullptr;
}

void SceneObject::SetActive(bool active)
{
    if (_activeSelf == active || !IsAlive())
    {
        return;
    }
    _activeSelf = active;
    _scene->RefreshActivity(*this, {});
}

void SceneObject::SetLayer(std::string_view layerName)
{
    const int layer = Layers::NameToLayer(layerName);
    if (layer < 0)
    {
        Log::Warning("SetLayer: no layer named \"" + std::string(layerName) + "\" (object \"" + Name() +
                     "\")");
        return;
    }
    _layer = layer;
}

std::vector<SceneObject*>& SceneObject::SiblingList()
{
    if (_parent != nullptr)
    {
        return _parent->_children;
    }
    return _scene->RootList(_inScene, {});
}

void SceneObject::DetachFromParent()
{
    std::vector<SceneObject*>& siblings = SiblingList();
    // Objects leave mostly from the end (pools, teardown), so search from there.
    const auto found = std::find(siblings.rbegin(), siblings.rend(), this);
    if (found != siblings.rend())
    {
        siblings.erase(std::next(found).base());
    }
    _parent = nullptr;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays)
{
    if (!IsAlive() || parent == _parent)
    {
        return;
    }
    if (parent != nullptr && (parent == this || parent->IsChildOf(*this)))
    {
        Log::Error("SetParent: \"" + Name() + "\" cannot become a child of itself or of its descendant \"" +
                   parent->Name() + "\"");
        return;
    }
    const Placement placement = WorldPlacement(_transform);
    const bool wasInScene = _inScene;
    DetachFromParent();
    if (parent != nullptr)
    {
        _scene->AttachDetached(*this, parent, {});
    }
    else if (wasInScene)
    {
        _scene->AttachDetached(*this, nullptr, {});
    }
    else
    {
        _scene->AddTemplateRoot(*this, {});
    }
    if (worldPositionStays)
    {
        ApplyWorldPlacement(_transform, placement);
    }
    _scene->RefreshActivity(*this, {});
}

int SceneObject::SiblingIndex() const
{
    auto& siblings = const_cast<SceneObject*>(this)->SiblingList();
    const auto found = std::find(siblings.begin(), siblings.end(), this);
    return found == siblings.end() ? 0 : static_cast<int>(found - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index)
{
    std::vector<SceneObject*>& siblings = SiblingList();
    const auto found = std::find(siblings.begin(), siblings.end(), this);
    if (found == siblings.end())
    {
        return;
    }
    siblings.erase(found);
    const size_t clamped = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(clamped), this);
}

void SceneObject::SetAsLastSibling()
{
    SetSiblingIndex(static_cast<int>(SiblingList().size()));
}

std::vector<SceneObject*> SceneObject::Descendants(bool includeInactive) const
{
    std::vector<SceneObject*> found;
    std::vector<SceneObject*> stack(_children.rbegin(), _children.rend());
    while (!stack.empty())
    {
        SceneObject* current = stack.back();
        stack.pop_back();
        const bool active = current->_inScene ? current->_activeInHierarchy : current->_activeSelf;
        if (!includeInactive && !active)
        {
            continue;
        }
        found.push_back(current);
        stack.insert(stack.end(), current->_children.rbegin(), current->_children.rend());
    }
    return found;
}

SceneObject* SceneObject::FindChild(std::string_view path) const
{
    const SceneObject* current = this;
    while (!path.empty() && current != nullptr)
    {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const SceneObject* child : current->_children)
        {
            if (child->Name() == part)
            {
                next = child;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(current == this ? nullptr : current);
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const
{
    for (const SceneObject* current = this; current != nullptr; current = current->_parent)
    {
        if (current == &ancestor)
        {
            return true;
        }
    }
    return false;
}

void SceneObject::DestroyChildren()
{
    for (SceneObject* child : _children)
    {
        _scene->Destroy(*child);
    }
}

void SceneObject::DestroyChildrenImmediate()
{
    while (!_children.empty())
    {
        _scene->DestroyImmediate(*_children.back());
    }
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component)
{
    Component& added = *component;
    _scene->AttachComponent(*this, std::move(component), {});
    return added;
}

void SceneObject::SetInScene(bool inScene, Detail::SceneKey key)
{
    _inScene = inScene;
    for (SceneObject* child : _children)
    {
        child->SetInScene(inScene, key);
    }
}

void SceneObject::AdoptChild(SceneObject& child, Detail::SceneKey)
{
    child._parent = this;
    _children.push_back(&child);
}

void SceneObject::Unlink(Detail::SceneKey)
{
    _children.clear();
    _parent = nullptr;
}

void SceneObject::AppendComponent(std::unique_ptr<Component> component, Detail::SceneKey)
{
    _components.push_back(std::move(component));
}

std::unique_ptr<Component> SceneObject::ReleaseComponent(const Component& component, Detail::SceneKey)
{
    const auto found = std::find_if(_components.begin(), _components.end(),
                                    [&component](const auto& item) { return item.get() == &component; });
    if (found == _components.end())
    {
        return nullptr;
    }
    std::unique_ptr<Component> owned = std::move(*found);
    _components.erase(found);
    return owned;
}

bool SceneObject::QueueDestroy(Detail::SceneKey)
{
    if (_destroyQueued)
    {
        return false;
    }
    _destroyQueued = true;
    return true;
}

} // namespace Engine
