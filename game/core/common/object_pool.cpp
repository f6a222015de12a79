#include "game/core/common/object_pool.h"

namespace Core
{

namespace
{
constexpr std::string_view CLONE_SUFFIX = "(Clone)";
constexpr std::string_view ROOT_HOLDER_NAME = "ObjectPool";
constexpr std::string_view HOLDER_SUFFIX = "(Pool)";
} // namespace

std::string ObjectPool::PoolKey(std::string_view name)
{
    std::string key;
    key.reserve(name.size());
    size_t start = 0;
    for (size_t found = name.find(CLONE_SUFFIX); found != std::string_view::npos;
         found = name.find(CLONE_SUFFIX, start))
    {
        key.append(name.substr(start, found - start));
        start = found + CLONE_SUFFIX.size();
    }
    key.append(name.substr(start));
    return key;
}

Engine::SceneObject* ObjectPool::GetObject(const Engine::SceneObject* prefab, bool active)
{
    if (prefab == nullptr)
    {
        return nullptr;
    }
    const std::string key = PoolKey(prefab->Name());
    if (!_pool)
    {
        _pool = &Engine::SceneObject::Create(std::string(ROOT_HOLDER_NAME));
    }

    Engine::SceneObject* object = nullptr;
    if (auto queue = _objectPool.find(key); queue != _objectPool.end())
    {
        // An idle object that something else destroyed meanwhile is dropped rather than handed out.
        while (object == nullptr && !queue->second.empty())
        {
            object = queue->second.front().Get();
            queue->second.pop_front();
        }
    }
    if (object == nullptr)
    {
        object = &Engine::SceneObject::Instantiate(*prefab, &HolderFor(key), true);
    }
    object->SetActive(active);
    return object;
}

Engine::SceneObject& ObjectPool::HolderFor(const std::string& key)
{
    const std::string holderName = key + std::string(HOLDER_SUFFIX);
    if (Engine::SceneObject* holder = Engine::SceneObject::Find(holderName))
    {
        return *holder;
    }
    return Engine::SceneObject::Create(holderName, _pool.Get());
}

void ObjectPool::PushObject(Engine::SceneObject* go)
{
    if (go == nullptr || !go->IsAlive() || !go->ActiveSelf())
    {
        return;
    }
    const std::string key = PoolKey(go->Name());
    go->SetActive(false);
    _objectPool[key].emplace_back(go);
}

void ObjectPool::ClearPool()
{
    _objectPool.clear();
    if (_pool)
    {
        Engine::DestroyImmediate(_pool.Get());
    }
}

} // namespace Core
