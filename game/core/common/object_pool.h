#pragma once

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/core/common/singleton.h"

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Core
{

/// Recycles scene objects made from templates. Objects are keyed by their name without "(Clone)", so a
/// copy and its template share a key; idle objects come back first in, first out. Every copy the pool
/// makes lives under a holder "<key>(Pool)" below the root holder "ObjectPool", which `ClearPool`
/// destroys with everything under it.
class ObjectPool : public Engine::ComponentBase<ObjectPool, Singleton<ObjectPool>>
{
public:
    /// The pool key of an object or template name: every "(Clone)" removed.
    static std::string PoolKey(std::string_view name);

    /// An idle object of the template's key, or a new copy of `prefab`, with its own active flag set to
    /// `active`. Null when `prefab` is null.
    Engine::SceneObject* GetObject(const Engine::SceneObject* prefab, bool active);
    /// Deactivates `go` and queues it for reuse; an object that is already inactive is left alone.
    void PushObject(Engine::SceneObject* go);
    /// Forgets every queue and destroys at once every object the pool ever made, idle or in use.
    void ClearPool();

private:
    Engine::SceneObject& HolderFor(const std::string& key);

    std::unordered_map<std::string, std::deque<Engine::Ref<Engine::SceneObject>>> _objectPool;
    Engine::Ref<Engine::SceneObject> _pool;
};

} // namespace Core
