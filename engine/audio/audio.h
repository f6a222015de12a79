#pragma once

#include "engine/audio/audio_clip.h"

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Engine
{

class IAudioDevice;

/// A sound made in code: its clip's name and the generator of its samples.
struct SynthesisedSound
{
    std::string_view name;
    AudioClip::Generator generate;
};

/// The named clips of the game.
class AudioLibrary
{
public:
    /// Adds (or replaces) a clip under its name and returns it.
    const AudioClip& Add(std::unique_ptr<AudioClip> clip);
    /// The clip of that name, or null.
    const AudioClip* Find(std::string_view name) const;
    size_t Size() const { return _clips.size(); }

    /// The game's clips: every sound of `synthesised`, each replaced by a file of the same name
    /// (".ogg", ".wav", ".mp3" or ".flac") in `audioFolder` when there is one, plus every other sound
    /// file there under its base name. A missing folder means only synthesised sounds.
    static AudioLibrary Build(const std::string& audioFolder, std::span<const SynthesisedSound> synthesised);

private:
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> _clips;
};

/// The running game's sound output and clip library. Until a device is installed sound is silent.
class Audio
{
public:
    static IAudioDevice& Device();
    /// Installs the device (null goes back to silence); the caller keeps it alive.
    static void Install(IAudioDevice* device);
    static AudioLibrary& Library();
    /// The library's clip of that name, or null.
    static const AudioClip* FindClip(std::string_view name);
};

} // namespace Engine
