#pragma once

#include "engine/audio/audio_device.h"

#include <cstdint>
#include <unordered_map>

struct Mix_Chunk;

namespace Engine
{

/// Sound through SDL2_mixer: a reserved mixer channel for music and a group of channels for effects
/// (when all are busy the oldest effect gives way). When no audio device can be opened (a server, CI)
/// it says so once in the log and plays silently.
class SdlAudioDevice final : public IAudioDevice
{
public:
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    /// Whether sound really plays (false: silent mode).
    bool IsOpen() const { return _open; }

    void PlayMusic(const AudioClip& clip, bool loop) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override;
    void PlayEffect(const AudioClip& clip, float volume) override;
    int PlayingEffects() const override;
    void SetMusicMuted(bool muted) override;
    void SetEffectsMuted(bool muted) override;
    void SetMusicVolume(float volume) override;

    static constexpr int EFFECT_CHANNELS = 16;

private:
    Mix_Chunk* Chunk(const AudioClip& clip);
    void ApplyMusicVolume();

    bool _open = false;
    bool _musicMuted = false;
    bool _effectsMuted = false;
    float _musicVolume = 1.0f;
    std::unordered_map<uint64_t, Mix_Chunk*> _chunks;
};

} // namespace Engine
