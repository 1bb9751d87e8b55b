/*
 * Turns a start time, a level and, for the pitched voices, a MIDI pitch into Note values and mixes
 * them into the caller's Buffer. Fuller sounds are stacked from simple layers, each scaled from
 * the one level passed in, so a voice keeps its balance at any loudness. Nothing is kept between
 * calls. Envelopes are listed as attack, decay, sustain, release, and the release sounds after the
 * note's length, so a voice outlasts the length it is given.
 */
#include "instruments.h"

namespace sound_gen {

// The sine drops from 150 to 45 Hz within 0.12 s, which is heard as a thump. The 4 ms noise click
// takes no seed, so it is identical in each kick.
void Kick(Buffer& b, float t, float amp) {
    Note body{.start = t,
              .length = 0.12f,
              .freq = 150,
              .freqEnd = 45,
              .wave = Wave::Sine,
              .amp = amp,
              .env = {0.001f, 0.12f, 0.0f, 0.08f}};
    b.Add(body);
    Note click{.start = t,
               .length = 0.004f,
               .freq = 1,
               .wave = Wave::Noise,
               .amp = amp * 0.3f,
               .env = {0.0005f, 0.004f, 0.0f, 0.004f},
               .noiseTone = 0.5f};
    b.Add(click);
}

void Snare(Buffer& b, float t, float amp, std::uint32_t seed) {
    // A noise voice ignores its frequency when rendered; the level, the envelope and noiseTone
    // shape it.
    Note noise{.start = t,
               .length = 0.05f,
               .freq = 1,
               .wave = Wave::Noise,
               .amp = amp * 0.8f,
               .env = {0.001f, 0.06f, 0.0f, 0.12f},
               .noiseTone = 0.6f,
               .seed = seed};
    b.Add(noise);
    Note tone{.start = t,
              .length = 0.04f,
              .freq = 200,
              .freqEnd = 160,
              .wave = Wave::Triangle,
              .amp = amp * 0.5f,
              .env = {0.001f, 0.05f, 0.0f, 0.05f}};
    b.Add(tone);
}

void Hat(Buffer& b, float t, float amp, std::uint32_t seed) {
    Note n{.start = t,
           .length = 0.01f,
           .freq = 1,
           .wave = Wave::Noise,
           .amp = amp,
           .env = {0.0005f, 0.015f, 0.0f, 0.03f},
           .noiseTone = 1.0f,
           .seed = seed};
    b.Add(n);
}

// The decay scales with the length, so short and long notes keep the same contour and settle at a
// quarter of the level. The duty counts only when the wave is Square.
void Pluck(Buffer& b, float t, float length, float note, float amp, Wave wave) {
    Note n{.start = t,
           .length = length,
           .freq = Midi(note),
           .wave = wave,
           .amp = amp,
           .env = {0.003f, length * 0.6f, 0.25f, 0.08f},
           .duty = 0.3f};
    b.Add(n);
}

void Pad(Buffer& b, float t, float length, std::initializer_list<float> notes, float amp) {
    for (float note : notes) {
        // Each pitch sounds twice, 0.12 semitones apart, at half level each. Near 440 Hz the two
        // beat about three times a second.
        for (float detune : {-0.06f, 0.06f}) {
            Note n{.start = t,
                   .length = length,
                   .freq = Midi(note + detune),
                   .wave = Wave::Triangle,
                   .amp = amp * 0.5f,
                   .env = {0.25f, 0.6f, 0.75f, 0.5f},
                   .vibratoHz = 4.5f,
                   .vibratoDepth = 0.03f};
            b.Add(n);
        }
    }
}

void Bass(Buffer& b, float t, float length, float note, float amp) {
    Note n{.start = t,
           .length = length,
           .freq = Midi(note),
           .wave = Wave::Sine,
           .amp = amp,
           .env = {0.005f, 0.2f, 0.7f, 0.06f}};
    b.Add(n);
    Note o{.start = t,
           .length = length,
           .freq = Midi(note + 12),
           .wave = Wave::Triangle,
           .amp = amp * 0.25f,
           .env = {0.005f, 0.15f, 0.5f, 0.05f}};
    b.Add(o);
}

void SawBass(Buffer& b, float t, float length, float note, float amp) {
    Note n{.start = t,
           .length = length,
           .freq = Midi(note),
           .wave = Wave::Saw,
           .amp = amp,
           .env = {0.003f, 0.12f, 0.55f, 0.04f}};
    b.Add(n);
    // The sine an octave below carries the low end under the saw.
    Note sub{.start = t,
             .length = length,
             .freq = Midi(note - 12),
             .wave = Wave::Sine,
             .amp = amp * 0.6f,
             .env = {0.003f, 0.2f, 0.8f, 0.04f}};
    b.Add(sub);
}

}  // namespace sound_gen
