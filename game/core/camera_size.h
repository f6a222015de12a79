#pragma once

#include "engine/core/component.h"

namespace Core
{

/// Sizes the main camera once, at start, so that it shows 2 × `targetWidth` world units across on
/// every screen shape up to `maxAspect`. A screen wider than that is sized as one of that shape and
/// the same height, as the UI layer is (it keeps the reference height there), so that the field stays
/// between the screens' bars; the camera then shows more than the target width.
class CameraSize : public Engine::ComponentBase<CameraSize>
{
public:
    /// Half the visible width, in world units.
    float targetWidth = 8.0f;
    /// The widest shape (width ÷ height) that keeps the target width; 0 (or less) keeps it on every
    /// shape.
    float maxAspect = 0.0f;

    void Start() override;
};

} // namespace Core
