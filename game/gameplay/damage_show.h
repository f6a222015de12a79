#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <cstdint>

namespace Engine
{
class WorldText;
}

namespace Gameplay
{

/// A floating damage number: shown for `time` seconds, then handed back to the pool.
class DamageShow : public Engine::ComponentBase<DamageShow>
{
public:
    /// How long a number stays, in seconds (set-up).
    float time = 1.0f;
    /// The number's text.
    Engine::Ref<Engine::WorldText> tmp;

    /// Shows `damage` in `color` and restarts the timer; with damage numbers switched off the text is
    /// emptied and the timer left alone, so the object returns to the pool on its next frame.
    void SetDamageText(int32_t damage, const Engine::Color& color);
    /// Lifts the number above every number on show that it would cover (about two digits across and
    /// a line of text up or down), so that the numbers of hits at one place and time stand one above
    /// the other instead of running together.
    void MakeRoom();
    /// Lets the number drift sideways by up to one world unit over a second.
    void Drift();

    void Update() override;

private:
    float _timer = 0.0f;
};

} // namespace Gameplay
