#pragma once
#include <cstdint>

namespace engine {

// Two generators, so that what the player sees never shifts what the rules draw:
// a seeded battle or run plays the same whatever effects run, and however many.
// Both are unseeded in play (seeded from the platform at start).

// The rules' stream: dice, intents, enemy choice, map, rewards, shop, events.
// Seed(n) (tests, --seed, the tools) also seeds LooksRandom from n, so one seed
// fixes the whole game, yet the looks never draw from this stream.
namespace Random {
void Seed(std::uint64_t seed);
// Integer range: min included, max excluded; returns min when max <= min.
int Range(int min, int max);
// Float range: both ends included.
float Range(float min, float max);
// Uniform value in 0..1, both ends included.
float Value();
}  // namespace Random

// The looks' stream: particles, floating text, decorative motion (shake paths),
// the pick among a sound's variants. Nothing that changes the game's state.
// Same rules as Random.
namespace LooksRandom {
// Seeds this stream alone.
void Seed(std::uint64_t seed);
int Range(int min, int max);
float Range(float min, float max);
float Value();
}  // namespace LooksRandom

}  // namespace engine
