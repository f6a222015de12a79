#include "engine/audio/audio.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"

#include <array>
#include <filesystem>

namespace Engine
{
namespace
{

constexpr std::array<std::string_view, 4> SOUND_EXTENSIONS = {".ogg", ".wav", ".mp3", ".flac"};

IAudioDevice* s_device = nullptr;

bool IsSoundFile(const std::filesystem::path& path)
{
    for (std::string_view extension : SOUND_EXTENSIONS)
    {
        if (path.extension() == extension)
        {
            return true;
        }
    }
    return false;
}

} // namespace

const AudioClip& AudioLibrary::Add(std::unique_ptr<AudioClip> clip)
{
    const std::string name = clip->Name();
    auto& slot = _clips[name];
    slot = std::move(clip);
    return *slot;
}

const AudioClip* AudioLibrary::Find(std::string_view name) const
{
    auto it = _clips.find(name);
    return it == _clips.end() ? nullptr : it->second.get();
}

AudioLibrary AudioLibrary::Build(const std::string& audioFolder,
                                 std::span<const SynthesisedSound> synthesised)
{
    AudioLibrary library;
    for (const SynthesisedSound& sound : synthesised)
    {
        library.Add(std::make_unique<AudioClip>(std::string(sound.name), sound.generate));
    }
    std::error_code error;
    if (audioFolder.empty() || !std::filesystem::is_directory(audioFolder, error))
    {
        return library;
    }
    for (const auto& entry : std::filesystem::directory_iterator(audioFolder, error))
    {
        if (entry.is_regular_file() && IsSoundFile(entry.path()))
        {
            library.Add(std::make_unique<AudioClip>(
                AudioClip::FromFile(entry.path().stem().string(), entry.path().string())));
        }
    }
    return library;
}

IAudioDevice& Audio::Device()
{
    static SilentAudioDevice silent;
    return s_device != nullptr ? *s_device : silent;
}

void Audio::Install(IAudioDevice* device)
{
    s_device = device;
}

AudioLibrary& Audio::Library()
{
    static AudioLibrary library;
    return library;
}

const AudioClip* Audio::FindClip(std::string_view name)
{
    return Library().Find(name);
}

} // namespace Engine
