#pragma once

#include <utility>
#include <vector>

namespace Engine
{
class SceneObject;
} // namespace Engine

namespace Engine::Detail
{

/// A cleared container (a list, a map with a `Clear()`) borrowed from a per-thread pool for the length
/// of one call, so that activating, copying and destroying objects allocate no bookkeeping once warmed
/// up. Nested calls borrow containers of their own.
template <class Items> class Scratch
{
public:
    Scratch()
    {
        auto& pool = Pool();
        if (!pool.empty())
        {
            _items = std::move(pool.back());
            pool.pop_back();
        }
    }
    ~Scratch()
    {
        if constexpr (requires { _items.Clear(); })
        {
            _items.Clear();
        }
        else
        {
            _items.clear();
        }
        Pool().push_back(std::move(_items));
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    Items& Get() { return _items; }

private:
    static std::vector<Items>& Pool()
    {
        thread_local std::vector<Items> pool;
        return pool;
    }

    Items _items;
};

/// A scratch list of objects.
class ScratchList
{
public:
    std::vector<SceneObject*>& Items() { return _list.Get(); }

private:
    Scratch<std::vector<SceneObject*>> _list;
};

} // namespace Engine::Detail
