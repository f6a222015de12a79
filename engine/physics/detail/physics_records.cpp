#include "engine/physics/detail/physics_records.h"

#include "engine/core/scene_object.h"

#include <box2d/b2_body.h>

namespace Engine::Detail
{

const Shape2D& WorldShapeOf(ColliderRecord& record)
{
    if (record.shapeStale)
    {
        // Placing lazily: most colliders move every step, but few are looked at closely in each.
        const b2Transform& placement = record.movingBody->GetTransform();
        record.worldShape =
            record.localShape.Placed({placement.p.x, placement.p.y}, Vector2{placement.q.c, placement.q.s});
        record.shapeStale = false;
    }
    return record.worldShape;
}

bool IsQueryable(const ColliderRecord& record)
{
    return record.object->ActiveInHierarchy();
}

} // namespace Engine::Detail
