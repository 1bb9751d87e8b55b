/*
 * Orders texts in up to four passes: letter-blind weights, length, case, then raw bytes. Each pass
 * runs only when the earlier ones tie, so 0 comes back for identical texts alone.
 */
#include "core/text_compare.h"

#include <array>

namespace {

// Primary weight of each byte; upper- and lower-case letters share one.
constexpr std::array<int, 256> MakeWeights() {
    std::array<int, 256> w{};
    int next = 1;
    // Weights start at 1, so these six take 1 to 6, and "_" then gets 7 and "-" 8.
    for (char c : std::string_view("\t\n\v\f\r ")) w[static_cast<unsigned char>(c)] = next++;
    // ASCII punctuation and symbols in the common collation order.
    for (char c : std::string_view("_-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$")) {
        w[static_cast<unsigned char>(c)] = next++;
    }
    for (char c = '0'; c <= '9'; ++c) w[static_cast<unsigned char>(c)] = next++;
    for (char c = 'a'; c <= 'z'; ++c) {
        // Both cases take the same number, so "a" and "A" tie here and case is left to a later
        // pass.
        w[static_cast<unsigned char>(c)] = next;
        w[static_cast<unsigned char>(c - 'a' + 'A')] = next;
        ++next;
    }
    for (int b = 0x80; b < 0x100; ++b) w[b] = next++;
    return w;  // control characters keep weight 0
}

constexpr auto kWeights = MakeWeights();

int Sign(int v) {
    return (v > 0) - (v < 0);
}

bool IsUpper(unsigned char c) {
    return c >= 'A' && c <= 'Z';
}

}  // namespace

int CultureCompare(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int wa = kWeights[static_cast<unsigned char>(a[i])];
        const int wb = kWeights[static_cast<unsigned char>(b[i])];
        // Digits compare one by one, not as numbers: "a10" sorts before "a2".
        if (wa != wb) return Sign(wa - wb);
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = 0; i < n; ++i) {
        const bool ua = IsUpper(static_cast<unsigned char>(a[i]));
        const bool ub = IsUpper(static_cast<unsigned char>(b[i]));
        if (ua != ub) return ua ? 1 : -1;
    }
    // Reached by texts that differ at most in weight-0 control characters.
    return Sign(a.compare(b));
}
