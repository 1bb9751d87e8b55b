/*
 * Synthesizes each sound by layering short tones and noise bursts in a Buffer. The public
 * functions share one path: create the buffer, add layers at start times inside it, filter or
 * soft-clip the mix where needed, then normalize and return it. Layer amplitudes therefore matter
 * only relative to each other, while the figure given to Normalize sets the final level. Normalize
 * stays last because filtering and clipping change the peak. Seeds are constants or come from a
 * loop index or variant, and no state is shared, so the functions can be called in any order.
 */
#include "effects.h"

#include <array>

#include "instruments.h"

namespace sound_gen {
namespace {

// A short knock of wood or bone: a pitched click and a noise tick.
void Knock(Buffer& b, float t, float freq, float amp, std::uint32_t seed) {
    // Mixes into the caller's buffer and leaves normalizing to the caller, so amp is weighed
    // against the caller's other layers. The pitch drops to 0.7 of its start, e.g. 1400 to 980,
    // and the noise tick gets 0.6 of amp. The seed reaches only the tick.
    b.Add({.start = t,
           .length = 0.01f,
           .freq = freq,
           .freqEnd = freq * 0.7f,
           .wave = Wave::Triangle,
           .amp = amp,
           .env = {0.0005f, 0.02f, 0.0f, 0.03f}});
    b.Add({.start = t,
           .length = 0.004f,
           .freq = 1,
           .wave = Wave::Noise,
           .amp = amp * 0.6f,
           .env = {0.0005f, 0.006f, 0.0f, 0.01f},
           .noiseTone = 0.7f,
           .seed = seed});
}

}  // namespace

Buffer RollDice() {
    // Dice rattling in a cup and tumbling out: knocks that thin out.
    Buffer b(0.6f, false);
    Noise r(5);
    float t = 0.0f;
    // Loudness falls from 0.5 to 0.175 at the fourteenth knock and would reach zero at i = 20,
    // which bounds the loop count.
    for (int i = 0; i < 14; ++i) {
        Knock(b, t, 900 + 900 * r.Unit(), 0.5f - 0.025f * static_cast<float>(i),
              static_cast<std::uint32_t>(100 + i));
        // The random part of the gap grows with i, so the knocks spread out. Even with Unit() at 1
        // throughout, the last one starts at 13 * 0.018 + 0.004 * 78 = 0.546, inside the 0.6
        // buffer. Pitch and gap draw from the same generator, so an extra draw would change all
        // the knocks after it.
        t += 0.018f + 0.004f * static_cast<float>(i) * r.Unit();
    }
    b.Normalize(0.9f);
    return b;
}

Buffer DragDice() {
    // A light lift: a quick upward blip.
    Buffer b(0.12f, false);
    b.Add({.start = 0,
           .length = 0.05f,
           .freq = 500,
           .freqEnd = 900,
           .wave = Wave::Sine,
           .amp = 0.6f,
           .env = {0.003f, 0.04f, 0.3f, 0.04f}});
    // Gives the blip a hard edge at its start; at half the blip's amplitude it stays in the
    // background.
    Knock(b, 0, 1400, 0.3f, 7);
    b.Normalize(0.8f);
    return b;
}

Buffer PlaceDice() {
    // A die set down firmly on the table.
    Buffer b(0.25f, false);
    b.Add({.start = 0,
           .length = 0.05f,
           .freq = 220,
           .freqEnd = 90,
           .wave = Wave::Sine,
           .amp = 0.8f,
           .env = {0.001f, 0.06f, 0.0f, 0.1f}});
    Knock(b, 0, 700, 0.5f, 9);
    // A small bounce: higher, 0.06 later and at less than a third of the first knock's level.
    Knock(b, 0.06f, 900, 0.15f, 10);
    b.Normalize(0.9f);
    return b;
}

Buffer Enchant() {
    // A shimmering rise: a fast major arpeggio with vibrato and a bright tail.
    Buffer b(0.9f, false);
    // MIDI note numbers: a C major triad over two octaves. Notes start 0.05 apart but last 0.18,
    // so up to four are held at once and blur into a chord.
    const std::array<float, 6> notes{72, 76, 79, 84, 88, 91};
    for (size_t i = 0; i < notes.size(); ++i)
        b.Add({.start = 0.05f * static_cast<float>(i),
               .length = 0.18f,
               .freq = Midi(notes[i]),
               .wave = Wave::Sine,
               .amp = 0.3f,
               .env = {0.01f, 0.2f, 0.4f, 0.35f},
               .vibratoHz = 7,
               .vibratoDepth = 0.15f});
    b.Add({.start = 0,
           .length = 0.4f,
           .freq = 1,
           .wave = Wave::Noise,
           .amp = 0.06f,
           .env = {0.2f, 0.2f, 0.5f, 0.3f},
           .noiseTone = 1.0f,
           .seed = 13});
    b.HighPass(300);
    b.Normalize(0.8f);
    return b;
}

Buffer Attack() {
    // A blade swing ending in a strike.
    Buffer b(0.35f, false);
    b.Add({.start = 0,
           .length = 0.12f,
           .freq = 1,
           .wave = Wave::Noise,
           .amp = 0.4f,
           .env = {0.06f, 0.05f, 0.4f, 0.05f},
           .noiseTone = 0.35f,
           .seed = 17});
    // The strike's two layers start at 0.12, exactly where the swing's length ends; change the
    // three figures together or the hit comes apart from the swing.
    b.Add({.start = 0.12f,
           .length = 0.04f,
           .freq = 180,
           .freqEnd = 60,
           .wave = Wave::Square,
           .amp = 0.5f,
           .env = {0.001f, 0.05f, 0.0f, 0.12f}});
    b.Add({.start = 0.12f,
           .length = 0.03f,
           .freq = 1,
           .wave = Wave::Noise,
           .amp = 0.6f,
           .env = {0.001f, 0.03f, 0.0f, 0.1f},
           .noiseTone = 0.8f,
           .seed = 18});
    b.Normalize(0.9f);
    return b;
}

Buffer Swap() {
    // Two notes trading places.
    Buffer b(0.3f, false);
    b.Add({.start = 0,
           .length = 0.08f,
           .freq = Midi(76),
           .freqEnd = Midi(69),
           .wave = Wave::Triangle,
           .amp = 0.5f,
           .env = {0.003f, 0.06f, 0.5f, 0.05f}});
    // Mirrors the first glide, 69 up to 76 instead of 76 down to 69, and starts 0.02 after that
    // one's length has run out.
    b.Add({.start = 0.1f,
           .length = 0.08f,
           .freq = Midi(69),
           .freqEnd = Midi(76),
           .wave = Wave::Triangle,
           .amp = 0.5f,
           .env = {0.003f, 0.06f, 0.5f, 0.08f}});
    b.Normalize(0.8f);
    return b;
}

Buffer Dead() {
    // A long falling tone that fades out.
    Buffer b(1.0f, false);
    b.Add({.start = 0,
           .length = 0.7f,
           .freq = Midi(64),
           .freqEnd = Midi(40),
           .wave = Wave::Square,
           .amp = 0.35f,
           .env = {0.01f, 0.5f, 0.4f, 0.25f},
           .duty = 0.4f,
           .vibratoHz = 6,
           .vibratoDepth = 0.3f});
    // Runs an octave (12 semitones) below the square at both ends and for the same time, so the
    // two fall two octaves in parallel. Changing the pitch or length of one alone would break the
    // interval.
    b.Add({.start = 0,
           .length = 0.7f,
           .freq = Midi(52),
           .freqEnd = Midi(28),
           .wave = Wave::Sine,
           .amp = 0.4f,
           .env = {0.01f, 0.5f, 0.5f, 0.25f}});
    b.LowPass(3000);
    b.Normalize(0.85f);
    return b;
}

// Pitch and noise tone grow linearly with variant: 0 slides from 160 to 55 with tone 0.3, 2 slides
// from 220 to 75 with tone 0.6.
Buffer Hit(int variant) {
    // A thump into the enemy; each variant lands a little higher and brighter.
    const float v = static_cast<float>(variant);
    Buffer b(0.25f, false);
    b.Add({.start = 0,
           .length = 0.04f,
           .freq = 160 + 30 * v,
           .freqEnd = 55 + 10 * v,
           .wave = Wave::Sine,
           .amp = 0.9f,
           .env = {0.001f, 0.06f, 0.0f, 0.1f}});
    b.Add({.start = 0,
           .length = 0.03f,
           .freq = 1,
           .wave = Wave::Noise,
           .amp = 0.5f,
           .env = {0.001f, 0.03f, 0.0f, 0.08f},
           .noiseTone = 0.3f + 0.15f * v,
           .seed = static_cast<std::uint32_t>(30 + variant)});
    // Clipping depends on the level going in, so the 1.5 goes with the layer amplitudes above;
    // scaling those changes the distortion, not just the loudness.
    b.SoftClip(1.5f);
    b.Normalize(0.9f);
    return b;
}

// The pitch repeats every three variants, and the unsigned cast keeps the index in range even for
// a negative one. Variant 3 has the pitch of variant 0, but its noise seed is 43 instead of 40.
Buffer Hurt(int variant) {
    // A short pained cry: a buzzy voice bending down, a different pitch per variant.
    const float base = std::array<float, 3>{57, 53, 60}[static_cast<size_t>(variant) % 3];
    Buffer b(0.35f, false);
    b.Add({.start = 0,
           .length = 0.18f,
           .freq = Midi(base),
           .freqEnd = Midi(base - 5),
           .wave = Wave::Saw,
           .amp = 0.5f,
           .env = {0.01f, 0.1f, 0.6f, 0.1f},
           .vibratoHz = 18,
           .vibratoDepth = 0.4f});
    b.Add({.start = 0,
           .length = 0.03f,
           .freq = 1,
           .wave = Wave::Noise,
           .amp = 0.4f,
           .env = {0.001f, 0.03f, 0.0f, 0.05f},
           .noiseTone = 0.4f,
           .seed = static_cast<std::uint32_t>(40 + variant)});
    b.LowPass(2500);
    b.Normalize(0.85f);
    return b;
}

Buffer Win() {
    // A rising fanfare closing on a held major chord.
    Buffer b(1.6f, false);
    // The run climbs a C major chord; its last note starts at 0.36 and lasts 0.1, ending just
    // before the held chord enters at 0.5.
    const std::array<float, 4> run{60, 64, 67, 72};
    for (size_t i = 0; i < run.size(); ++i)
        Pluck(b, 0.12f * static_cast<float>(i), 0.1f, run[i], 0.35f, Wave::Square);
    for (float n : {72.0f, 76.0f, 79.0f})
        b.Add({.start = 0.5f,
               .length = 0.6f,
               .freq = Midi(n),
               .wave = Wave::Triangle,
               .amp = 0.3f,
               .env = {0.01f, 0.3f, 0.6f, 0.45f},
               .vibratoHz = 5,
               .vibratoDepth = 0.08f});
    // Starts and lasts with the chord, two octaves below its lowest note, 72.
    Bass(b, 0.5f, 0.6f, 48, 0.4f);
    b.Normalize(0.85f);
    return b;
}

Buffer Gameover() {
    // A slow falling minor line over a low chord.
    Buffer b(2.2f, false);
    const std::array<float, 4> run{67, 63, 62, 60};
    for (size_t i = 0; i < run.size(); ++i)
        b.Add({.start = 0.3f * static_cast<float>(i),
               .length = 0.25f,
               .freq = Midi(run[i]),
               .wave = Wave::Triangle,
               .amp = 0.35f,
               .env = {0.01f, 0.2f, 0.5f, 0.2f},
               .vibratoHz = 5,
               .vibratoDepth = 0.1f});
    // Pad and bass enter at 0.9, together with the fourth melody note (3 * 0.3), so the line lands
    // on its C minor chord. A new note spacing needs a new start here too.
    Pad(b, 0.9f, 0.8f, {48, 51, 55}, 0.18f);
    Bass(b, 0.9f, 0.8f, 36, 0.4f);
    b.Normalize(0.85f);
    return b;
}

Buffer InventoryOpen() {
    // A bag opened: a soft rustle and a small chime.
    Buffer b(0.4f, false);
    b.Add({.start = 0,
           .length = 0.15f,
           .freq = 1,
           .wave = Wave::Noise,
           .amp = 0.3f,
           .env = {0.03f, 0.08f, 0.4f, 0.1f},
           .noiseTone = 0.25f,
           .seed = 51});
    b.Add({.start = 0.08f,
           .length = 0.1f,
           .freq = Midi(79),
           .wave = Wave::Sine,
           .amp = 0.35f,
           .env = {0.003f, 0.1f, 0.3f, 0.15f}});
    // Five semitones above the first chime note and 0.05 after it, while that one still sounds.
    b.Add({.start = 0.13f,
           .length = 0.1f,
           .freq = Midi(84),
           .wave = Wave::Sine,
           .amp = 0.3f,
           .env = {0.003f, 0.1f, 0.3f, 0.15f}});
    b.Normalize(0.8f);
    return b;
}

Buffer Walk() {
    // Four soft footsteps.
    Buffer b(1.0f, false);
    for (int i = 0; i < 4; ++i) {
        const float t = 0.25f * static_cast<float>(i);
        // The thump alternates between 110 and 100, as if from two feet. Steps start at 0, 0.25,
        // 0.5 and 0.75, so the last also has a full quarter of the buffer, and copies played back
        // to back keep the pace.
        b.Add({.start = t,
               .length = 0.03f,
               .freq = 110 - 10 * static_cast<float>(i % 2),
               .freqEnd = 60,
               .wave = Wave::Sine,
               .amp = 0.6f,
               .env = {0.002f, 0.04f, 0.0f, 0.06f}});
        b.Add({.start = t,
               .length = 0.04f,
               .freq = 1,
               .wave = Wave::Noise,
               .amp = 0.25f,
               .env = {0.002f, 0.03f, 0.0f, 0.05f},
               .noiseTone = 0.2f,
               .seed = static_cast<std::uint32_t>(60 + i)});
    }
    b.Normalize(0.8f);
    return b;
}

Buffer Whoosh() {
    // Air rushing past: noise that swells and fades, brightening as it goes.
    Buffer b(0.5f, false);
    // The four layers share start and envelope, so they swell as one; tone runs from 0.08 to 0.32.
    // Each has its own seed, since identical noise would add up to a louder copy instead of a
    // denser sound.
    for (int i = 0; i < 4; ++i)
        b.Add({.start = 0.0f,
               .length = 0.2f,
               .freq = 1,
               .wave = Wave::Noise,
               .amp = 0.25f,
               .env = {0.15f, 0.1f, 0.6f, 0.2f},
               .noiseTone = 0.08f + 0.08f * static_cast<float>(i),
               .seed = static_cast<std::uint32_t>(70 + i)});
    b.HighPass(200);
    b.Normalize(0.8f);
    return b;
}

Buffer ButtonHover() {
    // A faint high tick.
    Buffer b(0.06f, false);
    b.Add({.start = 0,
           .length = 0.01f,
           .freq = Midi(96),
           .wave = Wave::Sine,
           .amp = 0.5f,
           .env = {0.001f, 0.01f, 0.2f, 0.03f}});
    // With a single layer, its amp cancels out here and 0.6 alone sets the level. It is the lowest
    // target among the effects, which keeps hovering quieter than clicking at 0.85.
    b.Normalize(0.6f);
    return b;
}

Buffer ButtonClick() {
    // A crisp click with a short tone under it.
    Buffer b(0.1f, false);
    Knock(b, 0, 1800, 0.5f, 81);
    // Starts with the knock at half its amplitude, so the click leads and the tone only colours
    // it.
    b.Add({.start = 0,
           .length = 0.02f,
           .freq = Midi(84),
           .freqEnd = Midi(79),
           .wave = Wave::Square,
           .amp = 0.25f,
           .env = {0.001f, 0.02f, 0.2f, 0.04f}});
    b.Normalize(0.85f);
    return b;
}

}  // namespace sound_gen
