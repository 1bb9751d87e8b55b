#pragma once
#include <cstdint>
#include <initializer_list>

#include "synth.h"

namespace sound_gen {

// Ready-made voices the loops and effects are built from. Times in seconds,
// pitches as MIDI note numbers.
void Kick(Buffer& b, float t, float amp);
void Snare(Buffer& b, float t, float amp, std::uint32_t seed);
void Hat(Buffer& b, float t, float amp, std::uint32_t seed);
// Short plucked note (arpeggios, leads).
void Pluck(Buffer& b, float t, float length, float note, float amp, Wave wave);
// Soft sustained chord, slightly detuned for width.
void Pad(Buffer& b, float t, float length, std::initializer_list<float> notes, float amp);
// Round bass: a sine with a little of the octave's triangle.
void Bass(Buffer& b, float t, float length, float note, float amp);
// Gritty bass for the harder loops.
void SawBass(Buffer& b, float t, float length, float note, float amp);

}  // namespace sound_gen
