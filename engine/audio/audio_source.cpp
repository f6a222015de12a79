#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_device.h"

#include <algorithm>

namespace Engine
{

void AudioSource::SetVolume(float volume)
{
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (_channel == AudioChannel::Music)
    {
        Audio::Device().SetMusicVolume(_volume);
    }
}

void AudioSource::SetMute(bool mute)
{
    _mute = mute;
    if (_channel == AudioChannel::Music)
    {
        Audio::Device().SetMusicMuted(mute);
    }
    else
    {
        Audio::Device().SetEffectsMuted(mute);
    }
}

void AudioSource::Play()
{
    if (_clip == nullptr)
    {
        return;
    }
    if (_channel == AudioChannel::Music)
    {
        Audio::Device().SetMusicVolume(_volume);
        Audio::Device().PlayMusic(*_clip, _loop);
    }
    else
    {
        Audio::Device().PlayEffect(*_clip, _volume);
    }
}

void AudioSource::PlayOneShot(const AudioClip* clip)
{
    if (clip != nullptr)
    {
        Audio::Device().PlayEffect(*clip, _volume);
    }
}

void AudioSource::Stop()
{
    if (_channel == AudioChannel::Music)
    {
        Audio::Device().StopMusic();
    }
}

bool AudioSource::IsPlaying() const
{
    return _channel == AudioChannel::Music && Audio::Device().IsMusicPlaying();
}

} // namespace Engine
