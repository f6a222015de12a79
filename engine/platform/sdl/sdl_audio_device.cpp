#include "engine/platform/sdl/sdl_audio_device.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <vector>

namespace Engine
{
namespace
{

constexpr int MUSIC_CHANNEL = 0;
constexpr int EFFECT_GROUP = 1;

void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
    {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

/// A WAV file in memory holding 16-bit stereo samples, which the mixer converts to its own format.
std::vector<uint8_t> WavOf(const std::vector<int16_t>& samples)
{
    const auto dataBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
    std::vector<uint8_t> wav;
    wav.reserve(44 + dataBytes);
    wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
    PutLittleEndian(wav, 36 + dataBytes, 4);
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLittleEndian(wav, 16, 4);
    PutLittleEndian(wav, 1, 2);
    PutLittleEndian(wav, 2, 2);
    PutLittleEndian(wav, AudioClip::SAMPLE_RATE, 4);
    PutLittleEndian(wav, AudioClip::SAMPLE_RATE * 4, 4);
    PutLittleEndian(wav, 4, 2);
    PutLittleEndian(wav, 16, 2);
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    PutLittleEndian(wav, dataBytes, 4);
    for (int16_t s : samples)
    {
        PutLittleEndian(wav, static_cast<uint16_t>(s), 2);
    }
    return wav;
}

} // namespace

SdlAudioDevice::SdlAudioDevice()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        Log::Message(std::string("No audio device (") + SDL_GetError() + "): sound is off.");
        return;
    }
    if (Mix_OpenAudio(AudioClip::SAMPLE_RATE, AUDIO_S16SYS, 2, 1024) != 0)
    {
        Log::Message(std::string("No audio device (") + Mix_GetError() + "): sound is off.");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    _open = true;
    Mix_AllocateChannels(EFFECT_CHANNELS + 1);
    Mix_ReserveChannels(1);
    Mix_GroupChannels(1, EFFECT_CHANNELS, EFFECT_GROUP);
}

SdlAudioDevice::~SdlAudioDevice()
{
    if (!_open)
    {
        return;
    }
    Mix_HaltChannel(-1);
    for (auto& [id, chunk] : _chunks)
    {
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::Chunk(const AudioClip& clip)
{
    if (auto it = _chunks.find(clip.InstanceId()); it != _chunks.end())
    {
        return it->second;
    }
    Mix_Chunk* chunk = nullptr;
    if (!clip.FilePath().empty())
    {
        chunk = Mix_LoadWAV(clip.FilePath().c_str());
    }
    else if (!clip.Samples().empty())
    {
        const std::vector<uint8_t> wav = WavOf(clip.Samples());
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    }
    if (chunk == nullptr)
    {
        Log::Warning("Sound \"" + clip.Name() + "\" cannot be played: " + Mix_GetError());
    }
    // A clip that failed stays null, so it is reported once.
    _chunks[clip.InstanceId()] = chunk;
    return chunk;
}

void SdlAudioDevice::ApplyMusicVolume()
{
    Mix_Volume(MUSIC_CHANNEL, _musicMuted ? 0 : static_cast<int>(_musicVolume * MIX_MAX_VOLUME));
}

void SdlAudioDevice::PlayMusic(const AudioClip& clip, bool loop)
{
    if (!_open)
    {
        return;
    }
    Mix_HaltChannel(MUSIC_CHANNEL);
    if (Mix_Chunk* chunk = Chunk(clip))
    {
        ApplyMusicVolume();
        Mix_PlayChannel(MUSIC_CHANNEL, chunk, loop ? -1 : 0);
    }
}

void SdlAudioDevice::StopMusic()
{
    if (_open)
    {
        Mix_HaltChannel(MUSIC_CHANNEL);
    }
}

bool SdlAudioDevice::IsMusicPlaying() const
{
    return _open && Mix_Playing(MUSIC_CHANNEL) != 0;
}

void SdlAudioDevice::PlayEffect(const AudioClip& clip, float volume)
{
    if (!_open)
    {
        return;
    }
    Mix_Chunk* chunk = Chunk(clip);
    if (chunk == nullptr)
    {
        return;
    }
    int channel = Mix_GroupAvailable(EFFECT_GROUP);
    if (channel < 0)
    {
        channel = Mix_GroupOldest(EFFECT_GROUP);
        Mix_HaltChannel(channel);
    }
    Mix_Volume(channel, _effectsMuted ? 0 : static_cast<int>(volume * MIX_MAX_VOLUME));
    Mix_PlayChannel(channel, chunk, 0);
}

int SdlAudioDevice::PlayingEffects() const
{
    if (!_open)
    {
        return 0;
    }
    int playing = 0;
    for (int channel = 1; channel <= EFFECT_CHANNELS; ++channel)
    {
        playing += Mix_Playing(channel) != 0 ? 1 : 0;
    }
    return playing;
}

void SdlAudioDevice::SetMusicMuted(bool muted)
{
    _musicMuted = muted;
    if (_open)
    {
        ApplyMusicVolume();
    }
}

void SdlAudioDevice::SetEffectsMuted(bool muted)
{
    _effectsMuted = muted;
    if (_open && muted)
    {
        for (int channel = 1; channel <= EFFECT_CHANNELS; ++channel)
        {
            Mix_Volume(channel, 0);
        }
    }
}

void SdlAudioDevice::SetMusicVolume(float volume)
{
    _musicVolume = volume;
    if (_open)
    {
        ApplyMusicVolume();
    }
}

} // namespace Engine
