#pragma once

#include "engine/core/component.h"
#include "engine/core/vector2.h"

namespace Core
{

/// Pans the camera rig sideways while the primary pointer is held on the battlefield: every frame it
/// moves by the pointer's distance from where it went down (in screen widths) × `dragSpeed`, kept
/// within [`minX`, `maxX`].
class CameraDrag : public Engine::ComponentBase<CameraDrag>
{
public:
    float dragSpeed = 1.0f;
    /// The allowed range of the rig's x, in world units.
    float minX = 0.0f;
    float maxX = 0.0f;

    void Update() override;

private:
    Engine::Vector2 _dragOrigin;
};

} // namespace Core
