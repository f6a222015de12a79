#include "engine/audio/audio_clip.h"

namespace Engine
{

AudioClip::AudioClip(std::string name, Generator generate)
    : Object(std::move(name)), _generate(std::move(generate))
{
}

AudioClip::AudioClip(std::string name, std::string path) : Object(std::move(name)), _path(std::move(path)) {}

AudioClip AudioClip::FromFile(std::string name, std::string path)
{
    return AudioClip(std::move(name), std::move(path));
}

const std::vector<int16_t>& AudioClip::Samples() const
{
    if (!_generated)
    {
        _generated = true;
        if (_generate)
        {
            _samples = _generate();
        }
    }
    return _samples;
}

float AudioClip::Length() const
{
    return static_cast<float>(Samples().size() / 2) / static_cast<float>(SAMPLE_RATE);
}

} // namespace Engine
