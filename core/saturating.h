#pragma once
#include <algorithm>
#include <climits>

// Sums and products of game numbers (coins, health, damage, block, totals) that
// stop at the int range's ends instead of wrapping: a record's huge value never
// turns a number the player sees or the save keeps negative.
namespace saturating {

inline int Clamped(long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}
inline int Add(int a, int b) {
    return Clamped(static_cast<long long>(a) + b);
}
inline int Mul(int a, int b) {
    return Clamped(static_cast<long long>(a) * b);
}

}  // namespace saturating
