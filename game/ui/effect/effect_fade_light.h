#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine
{
class Image;
}

namespace UI::Effect
{

/// Makes the image on its object blink: its alpha goes to `minAlpha` and back, for ever.
class EffectFadeLight final : public Engine::ComponentBase<EffectFadeLight>
{
public:
    /// The lowest alpha (set-up).
    float minAlpha = 0.0f;
    /// Seconds from full to `minAlpha` (set-up).
    float fadeDuration = 1.0f;

    /// Starts the blinking from the image's current alpha.
    void StartBlink();

    void Start() override;

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        fields.Field("minAlpha", &EffectFadeLight::minAlpha);
        fields.Field("fadeDuration", &EffectFadeLight::fadeDuration);
    }

private:
    Engine::Ref<Engine::Image> _image;
};

} // namespace UI::Effect
