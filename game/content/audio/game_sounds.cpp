#include "game/content/audio/game_sounds.h"

#include "engine/audio/synth_track.h"

#include <array>
#include <vector>

namespace Content
{
/// The notes and voices of the game's sounds; a named namespace, as the content target is built in
/// batches where short file-local names would meet.
namespace GameSoundParts
{

using Engine::Envelope;
using Engine::SynthNote;
using Engine::SynthTrack;
using Engine::Wave;

constexpr int RATE = Engine::AudioClip::SAMPLE_RATE;

SynthNote Note(float start, float duration, float frequency, Wave wave, float volume, Envelope envelope)
{
    SynthNote note;
    note.start = start;
    note.duration = duration;
    note.frequency = frequency;
    note.wave = wave;
    note.volume = volume;
    note.envelope = envelope;
    return note;
}

/// A note whose pitch glides from `frequency` down (or up) to `frequencyEnd`.
SynthNote Sweep(float start, float duration, float frequency, float frequencyEnd, Wave wave, float volume,
                Envelope envelope)
{
    SynthNote note = Note(start, duration, frequency, wave, volume, envelope);
    note.frequencyEnd = frequencyEnd;
    return note;
}

/// A burst of noise, through a low-pass filter at `lowpass` Hz unless that is 0.
SynthNote Noise(float start, float duration, float volume, Envelope envelope, float lowpass = 0.0f)
{
    SynthNote note = Note(start, duration, 1.0f, Wave::Noise, volume, envelope);
    note.lowpass = lowpass;
    return note;
}

/// A bell-like tone: a sine with two quieter upper partials.
void Bell(SynthTrack& track, float start, float frequency, float volume, float decay, float pan = 0.0f)
{
    const float partials[3][2] = {{1.0f, 1.0f}, {2.01f, 0.35f}, {3.02f, 0.12f}};
    for (const auto& partial : partials)
    {
        SynthNote n = Note(start, decay * 3.0f, frequency * partial[0], Wave::Sine, volume * partial[1],
                           {0.002f, decay / partial[0], 0.0f, 0.05f});
        n.pan = pan;
        track.Add(n);
    }
}

std::vector<int16_t> Click()
{
    SynthTrack t(0.12f, RATE);
    t.Add(Sweep(0.0f, 0.05f, 1400.0f, 700.0f, Wave::Triangle, 0.5f, {0.001f, 0.018f, 0.0f, 0.01f}));
    t.Add(Noise(0.0f, 0.01f, 0.12f, {0.0005f, 0.004f, 0.0f, 0.005f}));
    return t.ToPcm();
}

std::vector<int16_t> Summon()
{
    SynthTrack t(0.9f, RATE);
    t.Add(Noise(0.0f, 0.35f, 0.25f, {0.12f, 0.2f, 0.0f, 0.1f}, 1800.0f));
    const int notes[4] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
    {
        Bell(t, 0.04f + 0.055f * static_cast<float>(i), SynthTrack::Midi(notes[i]), 0.22f, 0.18f,
             -0.3f + 0.2f * static_cast<float>(i));
    }
    t.Echo(0.11f, 0.25f, 2);
    return t.ToPcm();
}

std::vector<int16_t> Hit()
{
    SynthTrack t(0.25f, RATE);
    t.Add(Sweep(0.0f, 0.14f, 170.0f, 55.0f, Wave::Sine, 0.9f, {0.001f, 0.06f, 0.0f, 0.03f}));
    t.Add(Noise(0.0f, 0.05f, 0.35f, {0.0005f, 0.02f, 0.0f, 0.02f}, 2500.0f));
    return t.ToPcm();
}

std::vector<int16_t> Shot()
{
    SynthTrack t(0.25f, RATE);
    SynthNote pew = Sweep(0.0f, 0.16f, 1100.0f, 260.0f, Wave::Square, 0.3f, {0.002f, 0.07f, 0.0f, 0.04f});
    pew.lowpass = 3500.0f;
    t.Add(pew);
    t.Add(Noise(0.0f, 0.08f, 0.12f, {0.002f, 0.04f, 0.0f, 0.02f}, 5000.0f));
    return t.ToPcm();
}

std::vector<int16_t> Fall()
{
    SynthTrack t(1.4f, RATE);
    t.Add(Noise(0.0f, 1.0f, 0.8f, {0.01f, 0.35f, 0.0f, 0.3f}, 420.0f));
    t.Add(Sweep(0.0f, 0.6f, 90.0f, 32.0f, Wave::Sine, 0.9f, {0.002f, 0.25f, 0.0f, 0.2f}));
    for (int i = 0; i < 5; ++i)
    {
        SynthNote debris =
            Noise(0.15f + 0.13f * static_cast<float>(i), 0.06f, 0.25f, {0.001f, 0.03f, 0.0f, 0.03f}, 1500.0f);
        debris.pan = i % 2 == 0 ? -0.4f : 0.4f;
        t.Add(debris);
    }
    return t.ToPcm();
}

std::vector<int16_t> Gold()
{
    SynthTrack t(0.7f, RATE);
    Bell(t, 0.0f, SynthTrack::Midi(83), 0.3f, 0.08f);
    Bell(t, 0.07f, SynthTrack::Midi(88), 0.35f, 0.22f);
    return t.ToPcm();
}

std::vector<int16_t> Upgrade()
{
    SynthTrack t(1.3f, RATE);
    const int notes[5] = {67, 72, 76, 79, 84};
    for (int i = 0; i < 5; ++i)
    {
        Bell(t, 0.07f * static_cast<float>(i), SynthTrack::Midi(notes[i]), 0.2f, 0.25f,
             -0.4f + 0.2f * static_cast<float>(i));
    }
    SynthNote shimmer =
        Note(0.3f, 0.5f, SynthTrack::Midi(96), Wave::Triangle, 0.05f, {0.1f, 0.3f, 0.0f, 0.2f});
    t.Add(shimmer);
    t.Echo(0.13f, 0.3f, 2);
    return t.ToPcm();
}

std::vector<int16_t> Jingle(const std::array<int, 4>& melody, float step, const std::array<int, 3>& chord)
{
    SynthTrack t(2.2f, RATE);
    for (size_t i = 0; i < melody.size(); ++i)
    {
        SynthNote lead = Note(step * static_cast<float>(i), step * 0.9f, SynthTrack::Midi(melody[i]),
                              Wave::Square, 0.16f, {0.005f, 0.2f, 0.4f, 0.08f});
        lead.lowpass = 2800.0f;
        t.Add(lead);
    }
    const float chordStart = step * static_cast<float>(melody.size());
    for (int note : chord)
    {
        SynthNote pad =
            Note(chordStart, 0.8f, SynthTrack::Midi(note), Wave::Saw, 0.1f, {0.02f, 0.6f, 0.3f, 0.4f});
        pad.lowpass = 1800.0f;
        t.Add(pad);
    }
    t.Echo(0.16f, 0.25f, 2);
    return t.ToPcm();
}

/// A round opens: a war drum under two rising horn calls.
std::vector<int16_t> RoundStart()
{
    SynthTrack t(1.1f, RATE);
    t.Add(Sweep(0.0f, 0.25f, 110.0f, 50.0f, Wave::Sine, 0.8f, {0.001f, 0.15f, 0.0f, 0.08f}));
    t.Add(Noise(0.0f, 0.12f, 0.25f, {0.001f, 0.06f, 0.0f, 0.04f}, 900.0f));
    const int horn[2] = {62, 69};
    for (int i = 0; i < 2; ++i)
    {
        SynthNote call = Note(0.08f + 0.18f * static_cast<float>(i), i == 0 ? 0.14f : 0.45f,
                              SynthTrack::Midi(horn[i]), Wave::Saw, 0.14f, {0.02f, 0.2f, 0.6f, 0.15f});
        call.lowpass = 1600.0f;
        t.Add(call);
    }
    t.Echo(0.14f, 0.2f, 1);
    return t.ToPcm();
}

std::vector<int16_t> Denied()
{
    SynthTrack t(0.3f, RATE);
    for (int i = 0; i < 2; ++i)
    {
        SynthNote buzz = Note(0.09f * static_cast<float>(i), 0.07f, 196.0f, Wave::Square, 0.18f,
                              {0.002f, 0.1f, 0.5f, 0.02f});
        buzz.lowpass = 1200.0f;
        t.Add(buzz);
    }
    return t.ToPcm();
}

/// Four chords (root notes and chord tones as MIDI numbers), two bars each, with pads, a bass line
/// and a plucked arpeggio; `drums` adds kick, snare and hats. Made to loop without a seam.
std::vector<int16_t> Loop(float bpm, const std::array<std::array<int, 4>, 4>& chords, bool drums, float gain)
{
    const float beat = 60.0f / bpm;
    const float bar = beat * 4.0f;
    const float length = bar * 8.0f;
    SynthTrack t(length + 2.0f, RATE);
    for (int b = 0; b < 8; ++b)
    {
        const auto& chord = chords[static_cast<size_t>(b / 2)];
        const float barStart = bar * static_cast<float>(b);
        for (size_t k = 1; k < chord.size(); ++k)
        {
            SynthNote pad = Note(barStart, bar * 0.95f, SynthTrack::Midi(chord[k]), Wave::Saw, 0.045f,
                                 {0.25f, 1.5f, 0.6f, 0.5f});
            pad.lowpass = 900.0f;
            pad.pan = -0.5f + 0.5f * static_cast<float>(k - 1);
            t.Add(pad);
        }
        for (int e = 0; e < 8; ++e)
        {
            const float at = barStart + beat * 0.5f * static_cast<float>(e);
            SynthNote bass = Note(at, beat * 0.42f, SynthTrack::Midi(chord[0] - 12 + (e % 4 == 3 ? 7 : 0)),
                                  Wave::Triangle, drums ? 0.32f : 0.22f, {0.004f, 0.12f, 0.4f, 0.05f});
            t.Add(bass);
            // The arpeggio walks up the chord and back, an octave above the pads.
            static constexpr int ORDER[8] = {1, 2, 3, 2, 1, 2, 3, 2};
            SynthNote pluck =
                Note(at, beat * 0.3f, SynthTrack::Midi(chord[static_cast<size_t>(ORDER[e])] + 12),
                     Wave::Triangle, 0.09f, {0.002f, 0.12f, 0.0f, 0.08f});
            pluck.pan = e % 2 == 0 ? -0.3f : 0.3f;
            t.Add(pluck);
        }
        if (!drums)
        {
            continue;
        }
        for (int q = 0; q < 4; ++q)
        {
            const float at = barStart + beat * static_cast<float>(q);
            t.Add(Sweep(at, 0.12f, 120.0f, 45.0f, Wave::Sine, q % 2 == 0 ? 0.75f : 0.0f,
                        {0.001f, 0.07f, 0.0f, 0.03f}));
            t.Add(Noise(at, 0.1f, q % 2 == 1 ? 0.3f : 0.0f, {0.001f, 0.06f, 0.0f, 0.04f}, 4000.0f));
            for (int h = 0; h < 2; ++h)
            {
                SynthNote hat = Noise(at + beat * 0.5f * static_cast<float>(h), 0.03f, 0.07f,
                                      {0.0005f, 0.015f, 0.0f, 0.01f});
                hat.pan = 0.4f;
                t.Add(hat);
            }
        }
    }
    t.Echo(beat * 0.75f, 0.18f, 2);
    t.WrapAt(length);
    return t.ToPcm(gain);
}

const std::array<Engine::SynthesisedSound, 13>& Sounds()
{
    static const std::array<Engine::SynthesisedSound, 13> sounds = {{
        {"click", Click},
        {"summon", Summon},
        {"hit", Hit},
        {"shot", Shot},
        {"fall", Fall},
        {"gold", Gold},
        {"upgrade", Upgrade},
        {"win",
         [] {
             return Jingle({72, 76, 79, 84}, 0.13f, {72, 76, 79});
         }},
        {"lose",
         [] {
             return Jingle({69, 67, 64, 62}, 0.2f, {57, 60, 64});
         }},
        {"denied", Denied},
        {"round", RoundStart},
        // C, A minor, F, G: calm; A minor, F, C, G: driving, with drums.
        {"menu_loop",
         []
         {
             return Loop(92.0f, {{{48, 60, 64, 67}, {45, 60, 64, 69}, {41, 60, 65, 69}, {43, 59, 62, 67}}},
                         false, 1.2f);
         }},
        {"battle_loop",
         []
         {
             return Loop(128.0f, {{{45, 60, 64, 69}, {41, 60, 65, 69}, {48, 60, 64, 67}, {43, 59, 62, 67}}},
                         true, 1.0f);
         }},
    }};
    return sounds;
}

} // namespace GameSoundParts

std::span<const Engine::SynthesisedSound> GameSounds()
{
    return GameSoundParts::Sounds();
}

} // namespace Content
