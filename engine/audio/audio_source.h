#pragma once

#include "engine/core/component.h"

namespace Engine
{

class AudioClip;

/// Which channel of the sound output a source plays on.
enum class AudioChannel
{
    Music,
    Effects,
};

/// Plays clips on one channel of the installed sound output. On the music channel `Play` replaces
/// the music and starts it from the beginning; on the effects channel every play overlaps the others.
class AudioSource final : public ComponentBase<AudioSource>
{
public:
    AudioChannel Channel() const { return _channel; }
    void SetChannel(AudioChannel channel) { _channel = channel; }
    const AudioClip* Clip() const { return _clip; }
    void SetClip(const AudioClip* clip) { _clip = clip; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    /// Muting silences the whole channel of this source.
    bool Mute() const { return _mute; }
    void SetMute(bool mute);

    /// Plays the source's clip; nothing without a clip.
    void Play();
    /// Plays `clip` once on the effects channel; nothing for a null clip.
    void PlayOneShot(const AudioClip* clip);
    /// Stops the music (on the music channel); effects play out.
    void Stop();
    /// Whether the music channel plays (music sources only).
    bool IsPlaying() const;

private:
    AudioChannel _channel = AudioChannel::Effects;
    const AudioClip* _clip = nullptr;
    bool _loop = false;
    float _volume = 1.0f;
    bool _mute = false;
};

} // namespace Engine
