#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine
{
class AudioClip;
class Button;
} // namespace Engine

namespace UI
{

/// Plays a click sound whenever the button on its object is clicked: its own clip, or the game's
/// common click sound when it has none.
class ButtonSound final : public Engine::ComponentBase<ButtonSound>
{
public:
    /// The click sound (set-up); empty takes `GameManager.clickBtnAudio` when started.
    const Engine::AudioClip* clickSound = nullptr;

    void PlayClickSound();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        fields.Field("clickSound", &ButtonSound::clickSound);
    }

private:
    Engine::Ref<Engine::Button> _button;
};

} // namespace UI
