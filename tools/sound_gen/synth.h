#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sound_gen {

inline constexpr int kSampleRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// Attack and decay in seconds to the sustain level, release after the note's length.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.1f;
};

// One sounding event. Frequencies glide exponentially from `freq` to `freqEnd`
// over the note's length (0 = no glide).
struct Note {
    float start = 0;   // seconds
    float length = 0;  // seconds before the release
    float freq = 440;
    float freqEnd = 0;
    Wave wave = Wave::Sine;
    float amp = 0.5f;
    Envelope env;
    float duty = 0.5f;       // square only
    float vibratoHz = 0;     // pitch wobble
    float vibratoDepth = 0;  // in semitones
    float noiseTone = 1.0f;  // noise only: 1 = white, lower = darker (one-pole low-pass)
    std::uint32_t seed = 1;  // noise only
};

// A mono mix. A looping buffer wraps what runs past its end to its start, so
// the tails of the last notes sound under the first ones and the loop is seamless.
class Buffer {
public:
    Buffer(float seconds, bool loop);
    void Add(const Note& note);
    // Scales so the loudest sample is `peak`.
    void Normalize(float peak);
    // One-pole filters over the whole mix.
    void LowPass(float cutoffHz);
    void HighPass(float cutoffHz);
    // Gentle saturation, keeps peaks round.
    void SoftClip(float drive);
    const std::vector<float>& samples() const { return samples_; }
    float seconds() const { return static_cast<float>(samples_.size()) / kSampleRate; }

private:
    void Put(long index, float value);
    std::vector<float> samples_;
    bool loop_;
};

// MIDI note number to Hz (69 = A4 = 440 Hz).
float Midi(float note);

// A small deterministic generator (the tool must write the same bytes each run).
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
    // Uniform in -1..1.
    float Next();
    // Uniform in 0..1.
    float Unit() { return 0.5f * (Next() + 1.0f); }

private:
    std::uint32_t state_;
};

}  // namespace sound_gen
