#pragma once

#include "engine/core/component.h"

namespace UI::Effect
{

/// Shakes its node's rotation every `interval` seconds, for ever.
class EffectShake final : public Engine::ComponentBase<EffectShake>
{
public:
    /// Largest turn in degrees (set-up).
    float shakeStrength = 10.0f;
    /// Seconds one shake lasts (set-up).
    float shakeDuration = 0.5f;
    /// Seconds between shakes (set-up).
    float interval = 2.0f;

    /// One shake of the rotation: vibrato 10, randomness 90, fading out, a random direction each time.
    void DoShake();

    void Start() override;

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        fields.Field("shakeStrength", &EffectShake::shakeStrength);
        fields.Field("shakeDuration", &EffectShake::shakeDuration);
        fields.Field("interval", &EffectShake::interval);
    }
};

} // namespace UI::Effect
