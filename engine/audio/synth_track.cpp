#include "engine/audio/synth_track.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine
{
namespace
{

float Level(const Envelope& e, float t, float duration)
{
    auto held = [&](float at)
    {
        if (at < e.attack)
        {
            return e.attack > 0.0f ? at / e.attack : 1.0f;
        }
        const float since = at - e.attack;
        return e.sustain + (1.0f - e.sustain) * (e.decay > 0.0f ? std::exp(-since / e.decay) : 0.0f);
    };
    if (t <= duration)
    {
        return held(t);
    }
    if (e.release <= 0.0f)
    {
        return 0.0f;
    }
    return held(duration) * std::max(0.0f, 1.0f - (t - duration) / e.release);
}

} // namespace

SynthTrack::SynthTrack(float seconds, int sampleRate)
    : _rate(sampleRate),
      _left(static_cast<size_t>(std::max(seconds, 0.0f) * static_cast<float>(sampleRate)), 0.0f),
      _right(_left.size(), 0.0f)
{
}

float SynthTrack::Midi(int note)
{
    return 440.0f * std::exp2(static_cast<float>(note - 69) / 12.0f);
}

void SynthTrack::Add(const SynthNote& note)
{
    const auto first = static_cast<size_t>(std::max(note.start, 0.0f) * static_cast<float>(_rate));
    const float length = note.duration + note.envelope.release;
    const auto count = static_cast<size_t>(length * static_cast<float>(_rate));
    const float panLeft = std::sqrt(0.5f * (1.0f - note.pan));
    const float panRight = std::sqrt(0.5f * (1.0f + note.pan));
    const float dt = 1.0f / static_cast<float>(_rate);
    const float alpha =
        note.lowpass > 0.0f ? 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * note.lowpass * dt) : 1.0f;
    const float glide = note.frequencyEnd > 0.0f ? note.frequencyEnd / note.frequency : 1.0f;
    double phase = 0.0;
    float filtered = 0.0f;
    for (size_t i = 0; i < count && first + i < _left.size(); ++i)
    {
        const float t = static_cast<float>(i) * dt;
        const float frequency =
            glide == 1.0f ? note.frequency
                          : note.frequency * std::pow(glide, std::min(t / std::max(note.duration, dt), 1.0f));
        phase += static_cast<double>(frequency * dt);
        phase -= std::floor(phase);
        const auto p = static_cast<float>(phase);
        float v = 0.0f;
        switch (note.wave)
        {
        case Wave::Sine:
            v = std::sin(2.0f * std::numbers::pi_v<float> * p);
            break;
        case Wave::Triangle:
            v = 4.0f * std::abs(p - 0.5f) - 1.0f;
            break;
        case Wave::Square:
            v = p < 0.5f ? 0.8f : -0.8f;
            break;
        case Wave::Saw:
            v = 2.0f * p - 1.0f;
            break;
        case Wave::Noise:
            _noise = _noise * 1664525u + 1013904223u;
            v = static_cast<float>(_noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
            break;
        }
        filtered += (v - filtered) * alpha;
        const float sample = filtered * note.volume * Level(note.envelope, t, note.duration);
        _left[first + i] += sample * panLeft;
        _right[first + i] += sample * panRight;
    }
}

void SynthTrack::Echo(float delay, float feedback, int repeats)
{
    const auto offset = static_cast<size_t>(delay * static_cast<float>(_rate));
    if (offset == 0)
    {
        return;
    }
    for (int r = 0; r < repeats; ++r)
    {
        // Backwards, so each pass adds one more generation of echoes on top of the last.
        for (size_t i = _left.size(); i-- > offset;)
        {
            _left[i] += _right[i - offset] * feedback;
            _right[i] += _left[i - offset] * feedback;
        }
    }
}

void SynthTrack::WrapAt(float seconds)
{
    const auto cut = static_cast<size_t>(seconds * static_cast<float>(_rate));
    if (cut == 0 || cut >= _left.size())
    {
        return;
    }
    for (size_t i = cut; i < _left.size(); ++i)
    {
        _left[(i - cut) % cut] += _left[i];
        _right[(i - cut) % cut] += _right[i];
    }
    _left.resize(cut);
    _right.resize(cut);
}

std::vector<int16_t> SynthTrack::ToPcm(float gain) const
{
    std::vector<int16_t> pcm(_left.size() * 2);
    auto limit = [gain](float v) { return static_cast<int16_t>(std::tanh(v * gain) * 32000.0f); };
    for (size_t i = 0; i < _left.size(); ++i)
    {
        pcm[2 * i] = limit(_left[i]);
        pcm[2 * i + 1] = limit(_right[i]);
    }
    return pcm;
}

} // namespace Engine
