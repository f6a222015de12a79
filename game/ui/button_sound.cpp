#include "game/ui/button_sound.h"

#include "engine/ui/button.h"
#include "game/core/audio_manager.h"
#include "game/core/game_manager.h"

namespace UI
{

void ButtonSound::Awake()
{
    _button = GetComponent<Engine::Button>();
    if (_button)
    {
        _button->onClick.AddListener(this, &ButtonSound::PlayClickSound);
    }
}

void ButtonSound::Start()
{
    if (clickSound == nullptr)
    {
        clickSound = Core::GameManager::InstanceOrDefault().clickBtnAudio;
    }
}

void ButtonSound::OnDestroy()
{
    if (_button)
    {
        _button->onClick.RemoveListener(this, &ButtonSound::PlayClickSound);
    }
}

void ButtonSound::PlayClickSound()
{
    if (Core::AudioManager* audio = Core::AudioManager::Instance())
    {
        audio->PlaySfx(clickSound);
    }
}

} // namespace UI
