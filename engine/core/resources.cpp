#include "engine/core/resources.h"

#include "engine/core/scene_object.h"

#include <unordered_map>

namespace Engine
{
namespace
{
struct Entry
{
    std::string path;
    Ref<Object> item;
    std::unique_ptr<Object> owned;
};

struct Catalogue
{
    std::vector<Entry> entries;
    std::unordered_map<std::string, size_t> byPath;
};

Catalogue& GetCatalogue()
{
    static Catalogue catalogue;
    return catalogue;
}

Object& Put(std::string path, Object& item, std::unique_ptr<Object> owned)
{
    Catalogue& catalogue = GetCatalogue();
    const auto found = catalogue.byPath.find(path);
    if (found != catalogue.byPath.end())
    {
        Entry& entry = catalogue.entries[found->second];
        entry.item = Ref<Object>(&item);
        entry.owned = std::move(owned);
        return item;
    }
    catalogue.byPath.emplace(path, catalogue.entries.size());
    catalogue.entries.push_back(Entry{std::move(path), Ref<Object>(&item), std::move(owned)});
    return item;
}
} // namespace

void Resources::Register(std::string path, SceneObject& templateRoot)
{
    Put(std::move(path), templateRoot, nullptr);
}

Object& Resources::Register(std::string path, std::unique_ptr<Object> asset)
{
    Object& item = *asset;
    return Put(std::move(path), item, std::move(asset));
}

Object* Resources::Load(std::string_view path)
{
    const Catalogue& catalogue = GetCatalogue();
    const auto found = catalogue.byPath.find(std::string(path));
    return found == catalogue.byPath.end() ? nullptr : catalogue.entries[found->second].item.Get();
}

std::vector<Object*> Resources::LoadAll(std::string_view folder)
{
    std::string prefix(folder);
    if (!prefix.empty() && prefix.back() != '/')
    {
        prefix += '/';
    }
    std::vector<Object*> found;
    for (const Entry& entry : GetCatalogue().entries)
    {
        if (entry.path.starts_with(prefix))
        {
            if (Object* item = entry.item.Get())
            {
                found.push_back(item);
            }
        }
    }
    return found;
}

std::string Resources::PathOf(const Object& item)
{
    for (const Entry& entry : GetCatalogue().entries)
    {
        if (entry.item.Get() == &item)
        {
            return entry.path;
        }
    }
    return {};
}

void Resources::Clear()
{
    Catalogue& catalogue = GetCatalogue();
    catalogue.entries.clear();
    catalogue.byPath.clear();
}

} // namespace Engine
