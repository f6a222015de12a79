#pragma once

#include "engine/core/ref.h"
#include "game/core/common/singleton.h"

namespace Engine
{
class AudioClip;
class AudioSource;
} // namespace Engine

namespace Core
{

/// The game's sound: one music output and one effects output.
class AudioManager : public Engine::ComponentBase<AudioManager, Singleton<AudioManager>>
{
public:
    /// Music output, one clip at a time.
    Engine::Ref<Engine::AudioSource> bgmAudioSource;
    /// Effects output, overlapping one-shot sounds.
    Engine::Ref<Engine::AudioSource> sfxAudioSource;

    /// Replaces the music with `clip` and starts it from the beginning.
    void PlayBgm(const Engine::AudioClip* clip);
    /// Plays `clip` once over whatever sounds; nothing for an empty clip.
    void PlaySfx(const Engine::AudioClip* clip);
    /// Mutes or unmutes both outputs.
    void SetMute(bool mute);

    void Start() override { GetSceneObject().DontDestroyOnLoad(); }
};

} // namespace Core
