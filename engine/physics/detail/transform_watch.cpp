#include "engine/physics/detail/transform_watch.h"

#include "engine/core/scene_object.h"

namespace Engine
{

void TransformWatch::Capture(const SceneObject& object, const SceneObject* end)
{
    _links.clear();
    for (const SceneObject* current = &object; current != nullptr && current != end;
         current = current->Parent())
    {
        const Transform& transform = current->GetTransform();
        _links.push_back({current, current->Parent(), transform.LocalPosition(), transform.LocalScale(),
                          transform.LocalRotation()});
    }
}

void TransformWatch::RefreshFirst()
{
    if (!_links.empty())
    {
        Link& link = _links.front();
        const Transform& transform = link.object->GetTransform();
        link.position = transform.LocalPosition();
        link.scale = transform.LocalScale();
        link.rotation = transform.LocalRotation();
    }
}

TransformWatch::Change TransformWatch::CheckChain(const SceneObject& object) const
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
