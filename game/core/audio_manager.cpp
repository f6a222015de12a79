#include "game/core/audio_manager.h"

#include "engine/audio/audio_source.h"

namespace Core
{

void AudioManager::PlayBgm(const Engine::AudioClip* clip)
{
    if (bgmAudioSource)
    {
        bgmAudioSource->SetClip(clip);
        bgmAudioSource->Play();
    }
}

void AudioManager::PlaySfx(const Engine::AudioClip* clip)
{
    if (clip != nullptr && sfxAudioSource)
    {
        sfxAudioSource->PlayOneShot(clip);
    }
}

void AudioManager::SetMute(bool mute)
{
    for (const auto& source : {bgmAudioSource, sfxAudioSource})
    {
        if (source)
        {
            source->SetMute(mute);
        }
    }
}

} // namespace Core
