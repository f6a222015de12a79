#pragma once

#include "engine/core/color.h"

namespace Engine
{

/// Something with a colour that tweens and effects may change: sprites, images, labels.
class IColored
{
public:
    virtual ~IColored() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(const Color& color) = 0;
};

} // namespace Engine
