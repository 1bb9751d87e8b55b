#pragma once
#include <optional>
#include <string>
#include <vector>

#include "canvas.h"

namespace asset_gen {

// One sprite of the manifest: either an emoji glyph ("emoji") or a picture
// drawn in code ("draw" names the painter).
struct SpriteEntry {
    std::string name;
    int width = 128;
    int height = 128;
    std::string draw;             // painter; empty for an emoji sprite
    std::vector<char32_t> emoji;  // codepoints of one glyph (sequences allowed)
    std::optional<Rgba> badge;    // round badge behind the glyph
    std::optional<Rgba> ring;     // the badge's inner ring; default: a lighter badge colour
    std::optional<Rgba> tint;     // multiplies the glyph
    std::optional<Rgba> color;    // the painter's main colour
    std::optional<Rgba> scene;    // a painted landscape with this sky behind the glyph
    std::optional<Rgba> ground;   // the landscape's ground (default: a dark green)
    bool flip = false;            // mirror the glyph (figures face the other side)
    bool plain = false;           // a glyph without badge, centred (else a standing figure)
    bool pressed = false;         // button painter: the held state
    int value = 0;                // dice painter: the face, 0 for blank
};

struct SpriteManifest {
    std::vector<SpriteEntry> sprites;
};

// Reads the manifest; none (with `error` set) when the file is unreadable or
// not a manifest. Bad entries are skipped with a warning on stderr.
std::optional<SpriteManifest> LoadManifest(const std::string& path, std::string* error);

// A palette name of core/style.h or "#RRGGBB" / "#RRGGBBAA"; none when neither.
std::optional<Rgba> ParseColor(const std::string& text);

void Warn(const std::string& message);

}  // namespace asset_gen
