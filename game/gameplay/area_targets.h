#pragma once

#include "engine/core/ref.h"
#include "engine/core/vector2.h"

#include <limits>
#include <vector>

namespace Engine
{
class SceneObject;
}

namespace Gameplay
{

/// The objects inside a trigger area, in the order they entered, and the rule that picks the nearest:
/// distances are taken in x and y, and only a strictly smaller distance beats the best so far, so
/// ties go to the object that entered first.
class AreaTargets
{
public:
    /// Appends `object` unless it is listed already; whether it was appended.
    bool Add(Engine::SceneObject& object);
    /// Removes `object` (and entries whose object is gone); whether it was listed.
    bool Remove(const Engine::SceneObject& object);
    void Clear() { _objects.clear(); }
    bool Contains(const Engine::SceneObject& object) const;
    bool Empty() const { return _objects.empty(); }
    size_t Size() const { return _objects.size(); }
    /// The listed objects that still exist, in order of entry.
    std::vector<Engine::SceneObject*> Objects() const;

    /// Walks the list in order of entry from `origin` and calls `visit` with each object nearer than
    /// every one before it; the last object visited is the nearest.
    template <class Visit> void ForEachNearer(Engine::Vector2 origin, Visit&& visit) const;

private:
    std::vector<Engine::Ref<Engine::SceneObject>> _objects;
};

/// The area filter of the minions' behaviours: with `ignoreMinion` only objects on the "Tower" layer
/// count.
bool PassesAreaFilter(const Engine::SceneObject& object, bool ignoreMinion);

} // namespace Gameplay

#include "engine/core/scene_object.h"

namespace Gameplay
{

template <class Visit> void AreaTargets::ForEachNearer(Engine::Vector2 origin, Visit&& visit) const
{
    float best = std::numeric_limits<float>::infinity();
    for (Engine::SceneObject* object : Objects())
    {
        const float distance = Engine::Vector2::Distance(origin, object->GetTransform().Position());
        if (distance < best)
        {
            best = distance;
            visit(*object);
        }
    }
}

} // namespace Gameplay
