#pragma once

#include <utility>
#include <vector>

namespace Engine
{
class SceneObject;
} // namespace Engine

namespace Engine::Detail
{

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

} // namespace Engine::Detail
