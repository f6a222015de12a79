#pragma once

#include <cstdint>
#include <vector>

namespace Engine
{

/// Shapes of a synthesised voice.
enum class Wave
{
    Sine,
    Triangle,
    Square,
    Saw,
    Noise,
};

/// Loudness over a note's life: rise over `attack`, fall towards `sustain` (a share of full level)
/// with time constant `decay`, and after the note's duration fade out over `release`. Seconds.
struct Envelope
{
    float attack = 0.005f;
    float decay = 0.15f;
    float sustain = 0.0f;
    float release = 0.05f;
};

/// One synthesised note. Its pitch glides from `frequency` to `frequencyEnd` (0: no glide); `lowpass`
/// (Hz, 0 for none) softens bright shapes; `pan` runs from −1 (left) to 1 (right).
struct SynthNote
{
    float start = 0.0f;
    float duration = 0.1f;
    float frequency = 440.0f;
    float frequencyEnd = 0.0f;
    Wave wave = Wave::Sine;
    float volume = 0.5f;
    Envelope envelope;
    float lowpass = 0.0f;
    float pan = 0.0f;
};

/// A stereo buffer that notes are mixed into, turned into 16-bit samples at the end.
class SynthTrack
{
public:
    /// A silent track `seconds` long at `sampleRate`.
    SynthTrack(float seconds, int sampleRate);

    void Add(const SynthNote& note);
    /// Adds echoes of everything so far: each `delay` seconds later, `feedback` times as loud.
    void Echo(float delay, float feedback, int repeats);
    /// Folds everything after `seconds` back onto the start and cuts the track there, so that it
    /// repeats without a seam.
    void WrapAt(float seconds);

    /// Interleaved stereo 16-bit samples at `gain`, softly limited so peaks never clip.
    std::vector<int16_t> ToPcm(float gain = 1.0f) const;

    /// The frequency of MIDI note `note` (69 = A4 = 440 Hz).
    static float Midi(int note);

private:
    int _rate;
    std::vector<float> _left;
    std::vector<float> _right;
    uint32_t _noise = 0x12345678u;
};

} // namespace Engine
