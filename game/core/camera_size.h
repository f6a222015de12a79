#pragma once

#include "engine/core/component.h"

namespace Core
{

/// Sizes the main camera once, at start, so that it shows 2 × `targetWidth` world units across on
/// every screen shape.
class CameraSize : public Engine::ComponentBase<CameraSize>
{
public:
    /// Half the visible width, in world units.
    float targetWidth = 8.0f;

    void Start() override;
};

} // namespace Core
