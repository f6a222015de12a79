#pragma once

namespace Engine
{

class AudioClip;

/// The sound output: one music channel (one clip at a time, replaced and restarted by the next) and
/// an effects channel (any number of overlapping one-shot sounds). Neither follows the time scale.
/// Implemented by the platform; a device without sound hardware plays silently.
class IAudioDevice
{
public:
    virtual ~IAudioDevice() = default;

    /// Replaces the music with `clip` from its beginning, repeating it when `loop` is set.
    virtual void PlayMusic(const AudioClip& clip, bool loop) = 0;
    virtual void StopMusic() = 0;
    /// Whether music is playing (false on a silent device).
    virtual bool IsMusicPlaying() const = 0;
    /// Starts `clip` once on the effects channel at `volume` (0 to 1), over whatever plays there.
    virtual void PlayEffect(const AudioClip& clip, float volume) = 0;
    /// How many effects are sounding right now (0 on a silent device).
    virtual int PlayingEffects() const = 0;

    virtual void SetMusicMuted(bool muted) = 0;
    virtual void SetEffectsMuted(bool muted) = 0;
    /// Volume of the music channel, 0 to 1.
    virtual void SetMusicVolume(float volume) = 0;
};

/// A device that plays nothing: used when there is no sound hardware (servers, CI) and headless.
class SilentAudioDevice final : public IAudioDevice
{
public:
    void PlayMusic(const AudioClip&, bool) override {}
    void StopMusic() override {}
    bool IsMusicPlaying() const override { return false; }
    void PlayEffect(const AudioClip&, float) override {}
    int PlayingEffects() const override { return 0; }
    void SetMusicMuted(bool) override {}
    void SetEffectsMuted(bool) override {}
    void SetMusicVolume(float) override {}
};

} // namespace Engine
