#pragma once

#include "engine/core/component.h"

namespace Gameplay
{

/// Bobs its object up and down around the local height it had when it started.
class FloatMotion : public Engine::ComponentBase<FloatMotion>
{
public:
    /// Largest offset in world units.
    float amplitude = 1.0f;
    /// Cycles per second.
    float frequency = 1.0f;

    void Start() override;
    void Update() override;

private:
    double _startTime = 0.0;
    float _initialYPosition = 0.0f;
};

} // namespace Gameplay
