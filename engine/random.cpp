#include "engine/random.h"

#include <random>

namespace engine::Random {
namespace {
std::mt19937_64& Engine() {
    static std::mt19937_64 gen{std::random_device{}()};
    return gen;
}
}  // namespace

void Seed(std::uint64_t seed) { Engine().seed(seed); }

int Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<long long> d(min, static_cast<long long>(max) - 1);
    return static_cast<int>(d(Engine()));
}

float Value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    auto bits = Engine()() >> 40;
    return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

float Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace engine::Random
