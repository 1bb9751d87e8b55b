#pragma once
#include <cstdint>

namespace engine {

// The engine's generator. Unseeded in play (seeded from the platform at start),
// seedable for tests and the --seed flag.
namespace Random {
void Seed(std::uint64_t seed);
// Integer range: min included, max excluded; returns min when max <= min.
int Range(int min, int max);
// Float range: both ends included.
float Range(float min, float max);
// Uniform value in 0..1, both ends included.
float Value();
}  // namespace Random

}  // namespace engine
