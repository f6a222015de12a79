#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class SceneObject;

/// The catalogue of templates and assets by path ("Prefabs/Minion/Config/Bone"). A folder lists its
/// entries (including those of sub-folders) in the order they were registered, which the content
/// builder takes from assets/. Templates stay owned by the scene; other assets are owned here.
class Resources
{
public:
    /// Registers a template tree (made with `SceneObject::CreateTemplate`). Registering a path again
    /// replaces the entry in its place.
    static void Register(std::string path, SceneObject& templateRoot);
    /// Registers an asset the catalogue keeps alive until `Clear`.
    static Object& Register(std::string path, std::unique_ptr<Object> asset);
    /// Makes a `T` asset under `path` and returns it.
    template <class T, class... Args> static T& Add(std::string path, Args&&... args)
    {
        return static_cast<T&>(Register(std::move(path), std::make_unique<T>(std::forward<Args>(args)...)));
    }

    /// The item under `path`, or null when missing (or destroyed).
    static Object* Load(std::string_view path);
    /// The item under `path` if it is a `T`, else null.
    template <class T> static T* Load(std::string_view path) { return dynamic_cast<T*>(Load(path)); }
    /// Every live item under `folder` (a path prefix ending at a '/'), in registration order.
    static std::vector<Object*> LoadAll(std::string_view folder);
    /// Those of them that are a `T`.
    template <class T> static std::vector<T*> LoadAll(std::string_view folder)
    {
        std::vector<T*> found;
        for (Object* item : LoadAll(folder))
        {
            if (auto* typed = dynamic_cast<T*>(item))
            {
                found.push_back(typed);
            }
        }
        return found;
    }
    /// The path `item` was registered under, or an empty text.
    static std::string PathOf(const Object& item);

    /// Forgets every entry and frees the owned assets.
    static void Clear();
};

} // namespace Engine
