/*
 * Renders notes into a mono float mix and processes that mix. Add computes a note sample by sample
 * from an oscillator phase, an envelope and, for noise, a seeded generator, and Put sums each
 * value into the buffer. Oscillator and filter state start afresh with each note, so notes affect
 * each other only by addition. The loop flag makes Put wrap positions and makes the filters run
 * twice; Normalize and SoftClip treat each sample alike.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace sound_gen {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Smooths the step of a naive square or saw, which would alias badly.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

float EnvelopeAt(const Envelope& e, float t, float length) {
    auto held = [&](float x) {
        if (x < e.attack) return e.attack > 0 ? x / e.attack : 1.0f;
        x -= e.attack;
        // Without a decay the level goes straight to the sustain, which also avoids dividing by
        // zero.
        if (e.decay <= 0) return e.sustain;
        // The factor 3 leaves about 5% of the fall to the sustain level after one decay time.
        return e.sustain + (1.0f - e.sustain) * std::exp(-x / e.decay * 3.0f);
    };
    if (t < length) return held(t);
    float r = t - length;
    if (e.release <= 0 || r >= e.release) return 0.0f;
    // Release from wherever the note stood, in a curve that reaches 0.
    float k = 1.0f - r / e.release;
    // A note shorter than its attack releases from the partial level it reached. Halfway through
    // the release a quarter of the level remains.
    return held(length) * k * k;
}

}  // namespace

float Midi(float note) {
    // Twelve semitones double the frequency. Fractions are valid, and Pad uses them to detune.
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

float Noise::Next() {
    // xorshift32
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The shifts never turn a nonzero state into 0, and the constructor replaces a zero seed, so
    // the generator cannot get stuck.
    return static_cast<float>(state_ / 4294967295.0 * 2.0 - 1.0);
}

Buffer::Buffer(float seconds, bool loop)
    : samples_(static_cast<size_t>(std::lround(seconds * kSampleRate)), 0.0f), loop_(loop) {}

void Buffer::Put(long index, float value) {
    long n = static_cast<long>(samples_.size());
    // The modulo below must not divide by zero.
    if (n == 0) return;
    if (loop_) {
        index %= n;
        // The remainder of a negative index is negative in C++: -1 becomes the last sample.
        if (index < 0) index += n;
    } else if (index < 0 || index >= n) {
        return;
    }
    samples_[static_cast<size_t>(index)] += value;
}

void Buffer::Add(const Note& note) {
    const long first = std::lround(note.start * kSampleRate);
    const long count = std::lround((note.length + note.env.release) * kSampleRate);
    // The exponent per second that reaches freqEnd at the note's length. For 150 to 45 Hz in 0.12
    // s it is about -10, giving some 82 Hz halfway. Past the length the time is capped, so the
    // release holds the final pitch.
    const double glide = note.freqEnd > 0 && note.length > 0
                             ? std::log(note.freqEnd / note.freq) / note.length
                             : 0.0;
    Noise noise(note.seed);
    double phase = 0;
    float lp = 0;
    for (long i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        double f = note.freq * std::exp(glide * std::min(t, note.length));
        if (note.vibratoDepth > 0)
            f *= std::pow(2.0, note.vibratoDepth / 12.0 * std::sin(kTwoPi * note.vibratoHz * t));
        const double dt = f / kSampleRate;
        double v = 0;
        switch (note.wave) {
            case Wave::Sine:
                v = std::sin(kTwoPi * phase);
                break;
            case Wave::Triangle:
                v = 1.0 - 4.0 * std::abs(phase - 0.5);
                break;
            case Wave::Saw:
                v = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
                break;
            case Wave::Square: {
                v = phase < note.duty ? 1.0 : -1.0;
                v += PolyBlep(phase, dt);
                // The falling edge sits at the duty, so the phase is shifted to make that edge
                // look like a wrap.
                v -= PolyBlep(std::fmod(phase + 1.0 - note.duty, 1.0), dt);
                break;
            }
            case Wave::Noise:
                lp += note.noiseTone * (noise.Next() - lp);
                v = lp;
                break;
        }
        // Accumulating the phase keeps the wave continuous while the pitch changes. It is held in
        // 0 to 1, as the wave shapes and PolyBlep expect.
        phase += dt;
        phase -= std::floor(phase);
        Put(first + i, static_cast<float>(v) * note.amp * EnvelopeAt(note.env, t, note.length));
    }
}

void Buffer::Normalize(float peak) {
    float most = 0;
    for (float s : samples_) most = std::max(most, std::abs(s));
    // A silent mix stays silent instead of being divided by zero.
    if (most <= 0) return;
    for (float& s : samples_) s *= peak / most;
}

void Buffer::LowPass(float cutoffHz) {
    const float a = 1.0f - std::exp(-static_cast<float>(kTwoPi) * cutoffHz / kSampleRate);
    float y = 0;
    // Two passes on a loop settle the filter state across the seam.
    for (int pass = 0; pass < (loop_ ? 2 : 1); ++pass) {
        std::vector<float> out(samples_.size());
        for (size_t i = 0; i < samples_.size(); ++i) {
            y += a * (samples_[i] - y);
            out[i] = y;
        }
        // The first pass on a loop only warms up y; the samples stay untouched, so the second pass
        // filters the original mix and not a filtered one.
        if (pass == (loop_ ? 1 : 0)) samples_ = std::move(out);
    }
}

void Buffer::HighPass(float cutoffHz) {
    const float a = 1.0f - std::exp(-static_cast<float>(kTwoPi) * cutoffHz / kSampleRate);
    float y = 0;
    for (int pass = 0; pass < (loop_ ? 2 : 1); ++pass) {
        std::vector<float> out(samples_.size());
        for (size_t i = 0; i < samples_.size(); ++i) {
            y += a * (samples_[i] - y);
            // What the low-pass removes is the high part, so it is subtracted from the input.
            out[i] = samples_[i] - y;
        }
        if (pass == (loop_ ? 1 : 0)) samples_ = std::move(out);
    }
}

void Buffer::SoftClip(float drive) {
    // Dividing by this maps a sample of 1 back to 1. Louder ones can still exceed 1, up to about
    // 1.2 for a drive of 1.2. The drive must not be 0.
    const float norm = std::tanh(drive);
    for (float& s : samples_) s = std::tanh(s * drive) / norm;
}

}  // namespace sound_gen
