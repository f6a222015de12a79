#pragma once

#include "engine/core/object.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine
{

/// A sound: 16-bit stereo samples at `SAMPLE_RATE`, made on first use by a generator (synthesised
/// clips), or a sound file that the audio device reads itself. Clips live for the whole run; audio
/// sources refer to them by plain pointer.
class AudioClip : public Object
{
public:
    static constexpr int SAMPLE_RATE = 44100;
    using Generator = std::function<std::vector<int16_t>()>;

    /// A clip whose interleaved stereo samples `generate` makes when they are first needed.
    AudioClip(std::string name, Generator generate);
    /// A clip read from a sound file (WAV, OGG, ...) by the audio device.
    static AudioClip FromFile(std::string name, std::string path);

    /// The file this clip comes from, or "" for a generated clip.
    const std::string& FilePath() const { return _path; }
    /// The samples of a generated clip (made now if needed); empty for a file clip.
    const std::vector<int16_t>& Samples() const;
    /// Length in seconds of a generated clip (generating it if needed); 0 for a file clip.
    float Length() const;

private:
    AudioClip(std::string name, std::string path);

    std::string _path;
    Generator _generate;
    mutable std::vector<int16_t> _samples;
    mutable bool _generated = false;
};

} // namespace Engine
