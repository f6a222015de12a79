#pragma once

#include "engine/core/scene_object.h"
#include "engine/core/vector2.h"

#include <vector>

namespace Engine
{

/// Remembers the local placement of an object and of its ancestors up to a given one, so that a later
/// look can tell cheaply (without computing world placements) whether anything on that chain was moved,
/// turned, scaled or re-parented since.
class TransformWatch
{
public:
    enum class Change
    {
        None,
        /// A position, rotation or scale on the chain differs.
        Moved,
        /// An object on the chain has a different parent: the chain itself may end elsewhere now.
        Reparented,
    };

    /// Records `object` and its ancestors, stopping before `end` (or after the root when `end` is null
    /// or not an ancestor).
    void Capture(const SceneObject& object, const SceneObject* end);
    /// Records the placement of the first object of the chain again (after the caller moved it).
    void RefreshFirst();
    /// How the chain recorded last differs from what `object` and its ancestors look like now.
    Change Check(const SceneObject& object) const
    {
        return _links.empty() ? Change::None : CheckChain(object);
    }

private:
    Change CheckChain(const SceneObject& object) const;

    struct Link
    {
        const SceneObject* object;
        const SceneObject* parent;
        Vector2 position;
        float scale;
        float rotation;
    };

    std::vector<Link> _links;
};

// Inline: every step looks at the chain of every collider and body.
inline TransformWatch::Change TransformWatch::CheckChain(const SceneObject& object) const
{
    Change change = Change::None;
    const SceneObject* current = &object;
    for (const Link& link : _links)
    {
        if (current != link.object || current->Parent() != link.parent)
        {
            return Change::Reparented;
        }
        const Transform& transform = current->GetTransform();
        if (transform.LocalPosition() != link.position || transform.LocalScale() != link.scale ||
            transform.LocalRotation() != link.rotation)
        {
            change = Change::Moved;
        }
        current = link.parent;
    }
    return change;
}

} // namespace Engine
