/*
 * Turns colours into hexadecimal text and back, reading digits into a local array so that a bad
 * one leaves `out` untouched.
 */
#include "engine/html_color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Clamping first holds out-of-range channels to 0 to 255, so two digits are enough; 0.5 gives
// 127.5, rounded to 128.
int Byte(float channel) {
    return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

bool TryParseHtmlColor(std::string_view text, Color& out) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
    float ch[4] = {1, 1, 1, 1};
    // Six digits stop after i = 2 and keep alpha at 1; the fourth pair starts at text[7].
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int hi = HexDigit(text[1 + i * 2]), lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

std::string ToHtmlStringRGB(Color c) {
    char hex[7];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", Byte(c.r), Byte(c.g), Byte(c.b));
    return hex;
}

}  // namespace engine
