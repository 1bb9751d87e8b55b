/*
 * Composes four looping tracks with the shared voices. Each function sizes a looping buffer to
 * exactly four bars, walks the bars with one chord each, and places every note at an offset in
 * seconds from the bar's start. Tails that run past the end wrap to the beginning, so the buffer
 * length must stay a whole number of bars. Effects on the mix come after all the notes, with
 * Normalize last because filtering and clipping change the peak.
 */
#include "music.h"

#include <array>
#include <vector>

#include "instruments.h"

namespace sound_gen {
namespace {

// A chord as MIDI notes, root first.
using Chord = std::array<float, 3>;

// Converts a tempo to seconds, with four beats to a bar: 96 bpm gives a beat of 0.625 s and a bar
// of 2.5 s.
struct Meter {
    float bpm;
    float beat() const { return 60.0f / bpm; }
    float bar() const { return 4 * beat(); }
};

}  // namespace

Buffer TitleMusic() {
    // Calm C major: C - Am - F - G, pad, rising arpeggio and a soft bass.
    const Meter m{96};
    const std::array<Chord, 4> chords{{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}};
    Buffer b(4 * m.bar(), true);
    const float eighth = m.beat() / 2;
    for (int bar = 0; bar < 4; ++bar) {
        const float t0 = static_cast<float>(bar) * m.bar();
        const Chord& c = chords[static_cast<size_t>(bar)];
        // The pad's release lasts 0.5 s, so ending it 0.3 s early makes it overlap the next chord
        // by 0.2 s. In the last bar that overlap falls on the first chord.
        Pad(b, t0, m.bar() - 0.3f, {c[0], c[1], c[2]}, 0.09f);
        Bass(b, t0, m.beat() * 1.8f, c[0] - 24, 0.30f);
        // The root is played two octaves down, then the fifth above it from the third beat: for a
        // chord on 60 that is 36, then 43.
        Bass(b, t0 + 2 * m.beat(), m.beat() * 1.8f, c[0] - 17, 0.22f);
        // Up the chord into the next octave and back down, one entry per eighth. For the first
        // chord this is 60, 64, 67, 72, 76, 72, 67, 64, all raised an octave when plucked.
        const std::array<float, 8> arp{c[0],      c[1],      c[2], c[0] + 12,
                                       c[1] + 12, c[0] + 12, c[2], c[1]};
        for (int i = 0; i < 8; ++i)
            Pluck(b, t0 + static_cast<float>(i) * eighth, eighth * 0.9f,
                  arp[static_cast<size_t>(i)] + 12, 0.12f, Wave::Triangle);
    }
    b.LowPass(6000);
    b.Normalize(0.8f);
    return b;
}

Buffer NormalMusic() {
    // A minor, steady: Am - F - C - G with a pulsing bass and a light beat.
    const Meter m{112};
    const std::array<Chord, 4> chords{{{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}}};
    Buffer b(4 * m.bar(), true);
    const float eighth = m.beat() / 2;
    const float sixteenth = m.beat() / 4;
    // Advances with each snare and hat, so no two hits in the loop share the same noise. The fixed
    // start keeps the output repeatable.
    std::uint32_t seed = 11;
    for (int bar = 0; bar < 4; ++bar) {
        const float t0 = static_cast<float>(bar) * m.bar();
        const Chord& c = chords[static_cast<size_t>(bar)];
        Pad(b, t0, m.bar() - 0.4f, {c[0], c[1], c[2]}, 0.06f);
        // The fourth and eighth notes of the bar jump up an octave: 33, 33, 33, 45 for the first
        // chord.
        for (int i = 0; i < 8; ++i)
            Bass(b, t0 + static_cast<float>(i) * eighth, eighth * 0.7f,
                 c[0] - 24 + (i % 4 == 3 ? 12 : 0), 0.28f);
        // Four sixteenths long, so it repeats on each beat.
        const std::array<float, 4> arp{c[0], c[2], c[1] + 12, c[2]};
        for (int i = 0; i < 16; ++i)
            Pluck(b, t0 + static_cast<float>(i) * sixteenth, sixteenth * 0.8f,
                  arp[static_cast<size_t>(i % 4)] + 12, 0.07f, Wave::Square);
        for (int beat = 0; beat < 4; ++beat) {
            const float tb = t0 + static_cast<float>(beat) * m.beat();
            // Kick on the first and third beats, snare on the second and fourth, with a hat
            // halfway through each beat.
            if (beat % 2 == 0)
                Kick(b, tb, 0.5f);
            else
                Snare(b, tb, 0.25f, seed++);
            Hat(b, tb + eighth, 0.08f, seed++);
        }
    }
    b.Normalize(0.8f);
    return b;
}

Buffer EliteMusic() {
    // D minor with a raised fifth chord: Dm - Bb - Gm - A, faster and busier.
    const Meter m{128};
    const std::array<Chord, 4> chords{{{62, 65, 69}, {58, 62, 65}, {55, 58, 62}, {57, 61, 64}}};
    Buffer b(4 * m.bar(), true);
    const float eighth = m.beat() / 2;
    const float sixteenth = m.beat() / 4;
    std::uint32_t seed = 23;
    for (int bar = 0; bar < 4; ++bar) {
        const float t0 = static_cast<float>(bar) * m.bar();
        const Chord& c = chords[static_cast<size_t>(bar)];
        // Dropped an octave to leave room for the arpeggio above.
        Pad(b, t0, m.bar() - 0.3f, {c[0] - 12, c[1] - 12, c[2] - 12}, 0.05f);
        // Every second eighth leaps an octave, 38 and 50 on the first chord. SawBass adds a sine
        // another octave below each.
        for (int i = 0; i < 8; ++i)
            SawBass(b, t0 + static_cast<float>(i) * eighth, eighth * 0.6f,
                    c[0] - 24 + (i % 2 == 1 ? 12 : 0), 0.14f);
        const std::array<float, 8> arp{c[0], c[1], c[2], c[1], c[0] + 12, c[2], c[1], c[2]};
        // The eight-note figure plays twice per bar.
        for (int i = 0; i < 16; ++i)
            Pluck(b, t0 + static_cast<float>(i) * sixteenth, sixteenth * 0.7f,
                  arp[static_cast<size_t>(i % 8)] + 12, 0.06f, Wave::Square);
        for (int beat = 0; beat < 4; ++beat) {
            const float tb = t0 + static_cast<float>(beat) * m.beat();
            Kick(b, tb, 0.5f);
            if (beat % 2 == 1) Snare(b, tb, 0.3f, seed++);
            // Four hats per beat, the first and third louder, to mark the eighths.
            for (int h = 0; h < 4; ++h)
                Hat(b, tb + static_cast<float>(h) * sixteenth, h % 2 ? 0.05f : 0.08f, seed++);
        }
    }
    // Rounds the peaks where many voices coincide, so that Normalize can then bring up the rest of
    // the mix.
    b.SoftClip(1.2f);
    b.Normalize(0.8f);
    return b;
}

Buffer BossMusic() {
    // E minor with a dark half-step: Em - F - Em - D, driving bass and stabs.
    const Meter m{140};
    const std::array<Chord, 4> chords{{{52, 55, 59}, {53, 57, 60}, {52, 55, 59}, {50, 54, 57}}};
    Buffer b(4 * m.bar(), true);
    const float eighth = m.beat() / 2;
    const float sixteenth = m.beat() / 4;
    std::uint32_t seed = 37;
    for (int bar = 0; bar < 4; ++bar) {
        const float t0 = static_cast<float>(bar) * m.bar();
        const Chord& c = chords[static_cast<size_t>(bar)];
        Pad(b, t0, m.bar() - 0.2f, {c[0], c[1], c[2]}, 0.05f);
        // Sixteenths on the low root, with the seventh of each group of eight an octave up: 28
        // becomes 40 in the first bar.
        for (int i = 0; i < 16; ++i)
            SawBass(b, t0 + static_cast<float>(i) * sixteenth, sixteenth * 0.7f,
                    c[0] - 24 + (i % 8 == 6 ? 12 : 0), 0.12f);
        // Stabs on the off-beats of the bar's start and middle.
        for (float at : {0.0f, 1.5f, 2.5f})
            for (float n : c) Pluck(b, t0 + at * m.beat(), eighth, n + 12, 0.06f, Wave::Saw);
        for (int beat = 0; beat < 4; ++beat) {
            const float tb = t0 + static_cast<float>(beat) * m.beat();
            Kick(b, tb, 0.55f);
            // An extra, softer kick half a beat after the last beat leads into the next bar.
            if (beat == 3) Kick(b, tb + eighth, 0.35f);
            if (beat % 2 == 1) Snare(b, tb, 0.32f, seed++);
            Hat(b, tb + eighth, 0.08f, seed++);
        }
    }
    b.SoftClip(1.4f);
    b.Normalize(0.8f);
    return b;
}

}  // namespace sound_gen
