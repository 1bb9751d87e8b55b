#pragma once
#include <string>
#include <string_view>

#include "engine/math.h"

namespace engine {

// Colour texts as the web writes them: "#" and six hexadecimal digits (red,
// green, blue; alpha 1) or eight (with alpha), either case. False, leaving
// `out` alone, for anything else.
bool TryParseHtmlColor(std::string_view text, Color& out);
// Six upper-case hexadecimal digits of red, green and blue, without "#".
std::string ToHtmlStringRGB(Color c);

}  // namespace engine
