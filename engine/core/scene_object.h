#pragma once

#include "engine/core/detail/scene_key.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/core/vector2.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine
{

class Component;
class Scene;

/// A named node of the scene: an active flag, a layer, a parent and ordered children, a transform and
/// ordered components. The scene owns every object; hold `Ref<SceneObject>` to keep track of one.
///
/// An object is either in the scene or part of a template tree kept outside it (see `CreateTemplate`);
/// template objects are never active in hierarchy, so their components never run hooks, but their
/// fields and operations stay usable.
class SceneObject final : public Object
{
public:
    /// A new empty active object at the scene's root (world origin).
    static SceneObject& Create(std::string name);
    /// A new empty active object, last child of `parent` at local zero (a root when `parent` is null).
    static SceneObject& Create(std::string name, SceneObject* parent);
    /// A new root of a template tree, outside the scene. Children made under it are template objects.
    static SceneObject& CreateTemplate(std::string name);

    /// A copy of `original` (a template or a scene object) with its current state at the scene's root,
    /// at the original's local placement. The copy's root is named "<name>(Clone)"; references inside
    /// the copied tree point into the copy. Hooks of the copy run before this returns if it is active.
    static SceneObject& Instantiate(const SceneObject& original);
    /// As above, as last child of `parent`: with `worldPositionStays` false the original's local
    /// placement is kept relative to the parent, with true its world placement is kept.
    static SceneObject& Instantiate(const SceneObject& original, SceneObject* parent,
                                    bool worldPositionStays = false);
    /// As above, placed at a world position and rotation.
    static SceneObject& Instantiate(const SceneObject& original, Vector2 position, float rotation,
                                    SceneObject* parent = nullptr);
    /// A copy of the template registered under `resourcePath`, or null when there is none.
    static SceneObject* Instantiate(std::string_view resourcePath, SceneObject* parent = nullptr);
    /// Copies the object of `component` and returns the matching component of the copy.
    template <class T>
    requires std::is_base_of_v<Component, T>
    static T& Instantiate(const T& component, SceneObject* parent = nullptr);

    /// The first object in the scene (depth first, scene order) named exactly `name`; active objects
    /// only unless `includeInactive`. Template objects are never found.
    static SceneObject* Find(std::string_view name, bool includeInactive = false);

    ~SceneObject() override;

    // Activity.
    bool ActiveSelf() const { return _activeSelf; }
    /// Active itself, every ancestor active, and in the scene.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    /// Sets the own flag. Activating runs, for the whole subtree that becomes active (parents before
    /// children, components in order), `Awake` (first time) and `OnEnable`; deactivating runs
    /// `OnDisable` and stops routines; both before returning.
    void SetActive(bool active);
    /// False for objects of a template tree.
    bool IsInScene() const { return _inScene; }

    // Layer (see `Layers` for names).
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    /// Sets the layer by its name; an unknown name is logged and leaves the layer unchanged.
    void SetLayer(std::string_view layerName);
    /// Kept for code that marks objects to survive scene changes; there is one scene, so it does nothing.
    void DontDestroyOnLoad() {}

    // Hierarchy.
    SceneObject* Parent() const { return _parent; }
    /// Moves this object to be the last child of `parent` (the scene's root when null). With
    /// `worldPositionStays` the world placement is kept, otherwise the local values. Moving an object
    /// under itself or a descendant is logged and refused. Activity hooks run if the move changes it.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    size_t ChildCount() const { return _children.size(); }
    SceneObject& GetChild(size_t index) const { return *_children.at(index); }
    const std::vector<SceneObject*>& Children() const { return _children; }
    /// Position among the parent's children (or among the scene's roots).
    int SiblingIndex() const;
    /// Moves this object among its siblings; the index is clamped.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// Every descendant (not this object), depth first in child order; inactive ones only on request
    /// (an inactive object's subtree is skipped entirely otherwise).
    std::vector<SceneObject*> Descendants(bool includeInactive) const;
    /// The child named `name`, or a path "a/b/c" of child names; null when missing.
    SceneObject* FindChild(std::string_view path) const;
    /// Whether `ancestor` is this object or one above it.
    bool IsChildOf(const SceneObject& ancestor) const;
    /// Destroys every child (deferred to the end of the frame).
    void DestroyChildren();
    /// Destroys every child at once.
    void DestroyChildrenImmediate();

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    // Components. The templates are defined in component.h, where both classes are complete (every
    // component type includes it).
    /// Creates a `T`, attaches it last and, on an active object, runs its `Awake` and `OnEnable`.
    template <class T, class... Args> T& AddComponent(Args&&... args);
    /// Attaches an existing component (same hooks as `AddComponent`).
    Component& AddComponent(std::unique_ptr<Component> component);
    /// The first component that is a `T` (or derives from it), or null.
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    /// On this object or a descendant, depth first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// On this object or an ancestor.
    template <class T> T* GetComponentInParent() const;
    size_t ComponentCount() const { return _components.size(); }
    Component& GetComponentAt(size_t index) const { return *_components.at(index); }

    /// The scene that owns this object.
    Scene& GetScene() const { return *_scene; }

    // The scene's bookkeeping (see `Detail::SceneKey`).
    /// A detached object of `scene`: no parent, in no list of roots, not in the scene yet.
    SceneObject(Scene& scene, std::string name, Detail::SceneKey);
    void SetActiveInHierarchy(bool active, Detail::SceneKey) { _activeInHierarchy = active; }
    /// Marks this object and its whole subtree as in the scene or in a template tree.
    void SetInScene(bool inScene, Detail::SceneKey);
    /// Makes the detached `child` this object's last child.
    void AdoptChild(SceneObject& child, Detail::SceneKey);
    /// Leaves the parent's list of children (or the scene's list of roots).
    void Detach(Detail::SceneKey) { DetachFromParent(); }
    /// Forgets parent and children, so that releasing a destroyed tree walks no freed memory.
    void Unlink(Detail::SceneKey);
    void AppendComponent(std::unique_ptr<Component> component, Detail::SceneKey);
    /// Takes `component` out of this object, with its ownership (null when it is not here).
    std::unique_ptr<Component> ReleaseComponent(const Component& component, Detail::SceneKey);
    /// Notes that a deferred destroy is queued; false when one already was.
    bool QueueDestroy(Detail::SceneKey);
    /// Where the scene's storage keeps this object.
    size_t StorageSlot(Detail::SceneKey) const { return _storageSlot; }
    void SetStorageSlot(size_t slot, Detail::SceneKey) { _storageSlot = slot; }

private:
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const;
    SceneObject& CopyTree(const SceneObject& source, ReferenceMap& map, bool isRoot) const;
    /// A copy of `original`'s tree with references inside it remapped, attached under `parent`.
    static SceneObject& CopyAttached(const SceneObject& original, SceneObject* parent);
    void DetachFromParent();
    std::vector<SceneObject*>& SiblingList();

    Scene* _scene;
    SceneObject* _parent = nullptr;
    std::vector<SceneObject*> _children;
    std::vector<std::unique_ptr<Component>> _components;
    Transform _transform;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _inScene = false;
    bool _destroyQueued = false;
    size_t _storageSlot = 0;
};

} // namespace Engine
