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

} // namespace Engine
