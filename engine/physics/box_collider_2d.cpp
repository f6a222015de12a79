#include "engine/physics/box_collider_2d.h"

#include <cmath>

namespace Engine
{

void BoxCollider2D::SetSize(Vector2 size)
{
    _size = size;
    ShapeChanged();
}

Shape2D BoxCollider2D::ShapeAtScale(float scale) const
{
    const float magnitude = std::fabs(scale);
    return Shape2D::Box(Offset() * scale,
                        {std::fabs(_size.x) * magnitude * 0.5f, std::fabs(_size.y) * magnitude * 0.5f}, 0.0f);
}

} // namespace Engine
