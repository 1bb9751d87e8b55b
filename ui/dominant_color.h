#pragma once
#include <optional>
#include <string>

#include "engine/render/image.h"

namespace engine {
struct Sprite;
}

// The colour a picture shows most, for tinting what describes it: every fully
// opaque pixel, reduced to the upper four bits of each channel, counted in
// the texture's row order (rows from the bottom up, each left to right); of
// equal counts the colour met first wins. Nothing when no pixel is opaque.
// The result is "#" and six upper-case hexadecimal digits.
std::optional<std::string> DominantColorHex(const engine::Image& image);

// The same for a sprite's texture: `noColour` when no pixel is opaque; white,
// with the warning "Sprite texture is not readable", when its pixels cannot
// be read.
std::string SpriteDominantColorHex(const engine::Sprite& sprite, const std::string& noColour);
