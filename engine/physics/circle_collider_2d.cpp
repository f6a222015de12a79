#include "engine/physics/circle_collider_2d.h"

#include <cmath>

namespace Engine
{

void CircleCollider2D::SetRadius(float radius)
{
    _radius = radius;
    ShapeChanged();
}

Shape2D CircleCollider2D::ShapeAtScale(float scale) const
{
    return Shape2D::Circle(Offset() * scale, std::fabs(_radius * scale));
}

} // namespace Engine
