#include "engine/random.h"

#include <random>

namespace engine {
namespace {

std::mt19937_64& Rules() {
    static std::mt19937_64 gen{std::random_device{}()};
    return gen;
}

std::mt19937_64& Looks() {
    static std::mt19937_64 gen{std::random_device{}()};
    return gen;
}

// The looks' seed for a rules' seed: a different sequence, so the two streams
// do not draw the same values side by side.
std::uint64_t LooksSeedFor(std::uint64_t seed) { return seed ^ 0x9E3779B97F4A7C15ull; }

int IntRange(std::mt19937_64& gen, int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<long long> d(min, static_cast<long long>(max) - 1);
    return static_cast<int>(d(gen));
}

float UnitValue(std::mt19937_64& gen) {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    auto bits = gen() >> 40;
    return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

}  // namespace

namespace Random {
void Seed(std::uint64_t seed) {
    Rules().seed(seed);
    Looks().seed(LooksSeedFor(seed));
}
int Range(int min, int max) { return IntRange(Rules(), min, max); }
float Value() { return UnitValue(Rules()); }
float Range(float min, float max) { return min + (max - min) * Value(); }
}  // namespace Random

namespace LooksRandom {
void Seed(std::uint64_t seed) { Looks().seed(seed); }
int Range(int min, int max) { return IntRange(Looks(), min, max); }
float Value() { return UnitValue(Looks()); }
float Range(float min, float max) { return min + (max - min) * Value(); }
}  // namespace LooksRandom

}  // namespace engine
