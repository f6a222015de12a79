#pragma once

#include "engine/physics/collider_2d.h"

namespace Engine
{

/// A rectangle collider, `Size` wide and high around its offset, turned with its object.
class BoxCollider2D final : public ComponentBase<BoxCollider2D, Collider2D>
{
public:
    BoxCollider2D() = default;
    BoxCollider2D(const BoxCollider2D&) = default;

    /// Width and height in the object's own space (1 × 1 by default).
    Vector2 Size() const { return _size; }
    /// Takes effect from the next physics step or query; overlaps that last through the change report
    /// nothing.
    void SetSize(Vector2 size);

    Shape2D ShapeAtScale(float scale) const override;

private:
    Vector2 _size = Vector2::One();
};

} // namespace Engine
