#include "game/gameplay/area_targets.h"

#include "engine/core/layers.h"

#include <algorithm>
#include <string_view>

namespace Gameplay
{

namespace
{
constexpr std::string_view FILTER_TOWER_LAYER = "Tower";
} // namespace

bool AreaTargets::Add(Engine::SceneObject& object)
{
    if (Contains(object))
    {
        return false;
    }
    _objects.emplace_back(&object);
    return true;
}

bool AreaTargets::Remove(const Engine::SceneObject& object)
{
    const bool listed = Contains(object);
    std::erase_if(_objects, [&object](const Engine::Ref<Engine::SceneObject>& entry)
                  { return !entry || entry.Get() == &object; });
    return listed;
}

bool AreaTargets::Contains(const Engine::SceneObject& object) const
{
    return std::any_of(_objects.begin(), _objects.end(),
                       [&object](const Engine::Ref<Engine::SceneObject>& listed)
                       { return listed.Get() == &object; });
}

std::vector<Engine::SceneObject*> AreaTargets::Objects() const
{
    std::vector<Engine::SceneObject*> objects;
    objects.reserve(_objects.size());
    for (const auto& listed : _objects)
    {
        if (listed)
        {
            objects.push_back(listed.Get());
        }
    }
    return objects;
}

bool PassesAreaFilter(const Engine::SceneObject& object, bool ignoreMinion)
{
    return !ignoreMinion || object.Layer() == Engine::Layers::NameToLayer(FILTER_TOWER_LAYER);
}

} // namespace Gameplay
