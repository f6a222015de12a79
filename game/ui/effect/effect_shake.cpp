#include "game/ui/effect/effect_shake.h"

#include "engine/tween/tweens.h"

namespace UI::Effect
{
namespace
{
constexpr int SHAKE_VIBRATO = 10;
constexpr float SHAKE_RANDOMNESS = 90.0f;
} // namespace

void EffectShake::Start()
{
    Engine::Tweens::NewSequence()
        .AppendInterval(interval)
        .AppendCallback([this] { DoShake(); })
        .SetLoops(-1)
        .SetTarget(*this);
}

void EffectShake::DoShake()
{
    Engine::Tweens::ShakeRotation(GetSceneObject(), {shakeDuration, shakeStrength, SHAKE_VIBRATO,
                                                     SHAKE_RANDOMNESS, true, Engine::ShakeRandomness::Full});
}

} // namespace UI::Effect
