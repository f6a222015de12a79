#include "game/ui/effect/effect_fade_light.h"

#include "engine/tween/tweens.h"
#include "engine/ui/image.h"

namespace UI::Effect
{

void EffectFadeLight::Start()
{
    _image = GetComponent<Engine::Image>();
    StartBlink();
}

void EffectFadeLight::StartBlink()
{
    if (_image)
    {
        Engine::Tweens::Fade(*_image, minAlpha, fadeDuration).SetLoops(-1, Engine::LoopType::Yoyo);
    }
}

} // namespace UI::Effect
