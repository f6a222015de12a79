#pragma once

#include "engine/physics/collider_2d.h"

namespace Engine
{

/// A circle collider of `Radius` around its offset.
class CircleCollider2D final : public ComponentBase<CircleCollider2D, Collider2D>
{
public:
    CircleCollider2D() = default;
    CircleCollider2D(const CircleCollider2D&) = default;

    /// In the object's own space (0.5 by default).
    float Radius() const { return _radius; }
    /// Takes effect from the next physics step or query; overlaps that last through the change report
    /// nothing.
    void SetRadius(float radius);

    Shape2D ShapeAtScale(float scale) const override;

private:
    float _radius = 0.5f;
};

} // namespace Engine
