#pragma once

#include "engine/core/vector2.h"

namespace Engine
{

/// A component whose opacity animators and fades can drive (sprites, world text, UI graphics and
/// groups). The first such component of an object is the one driven.
class IAlphaTarget
{
public:
    virtual ~IAlphaTarget() = default;
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

/// A component that owns its object's position for animation (a UI rect, whose animated position is
/// its anchored position). Objects without one are animated through their local position.
class IPositionTarget
{
public:
    virtual ~IPositionTarget() = default;
    virtual Vector2 AnimatedPosition() const = 0;
    virtual void SetAnimatedPosition(Vector2 position) = 0;
};

} // namespace Engine
