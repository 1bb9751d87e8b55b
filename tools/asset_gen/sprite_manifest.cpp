/*
 * Turns the JSON manifest into the list of entries that SpritePainter paints. LoadManifest walks
 * the "sprites" list in order and reads each entry through Field, ColorField and ParseCodepoints,
 * which answer a bad value with a default or none. The load as a whole fails only when the file
 * cannot be read or holds no such list; trouble inside an entry costs a warning through Warn.
 * Names are kept unique, since each one becomes the name of an output file.
 */
#include "sprite_manifest.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <type_traits>

#include "core/style.h"

namespace asset_gen {
namespace {

// Splits the text at whitespace and reads each word as hexadecimal, with or without the prefix:
// "U+2694 FE0F" gives 0x2694 and 0xFE0F. One bad word rejects the whole text, so a sequence is not
// drawn in part.
std::optional<std::vector<char32_t>> ParseCodepoints(const std::string& text) {
    std::vector<char32_t> out;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        if (word.rfind("U+", 0) == 0 || word.rfind("u+", 0) == 0) word = word.substr(2);
        try {
            size_t used = 0;
            const unsigned long cp = std::stoul(word, &used, 16);
            // std::stoul stops quietly at the first character that is no hex digit: "26G4" would
            // give 0x26 with `used` at 2 of 4. A word with no digits at all, or too large a
            // number, throws instead.
            if (used != word.size() || cp > 0x10FFFF) return std::nullopt;
            out.push_back(static_cast<char32_t>(cp));
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    if (out.empty()) return std::nullopt;
    return out;
}

// The entry's field, or `fallback` (with a warning when present but of another type).
template <typename T>
T Field(const nlohmann::json& entry, const char* key, T fallback, const std::string& name) {
    if (!entry.contains(key)) return fallback;
    const auto& value = entry[key];
    // A number must be written as an integer: 64.0 counts as another type and gives the fallback.
    const bool fits = std::is_same_v<T, bool>          ? value.is_boolean()
                      : std::is_same_v<T, std::string> ? value.is_string()
                                                       : value.is_number_integer();
    if (fits) return value.get<T>();
    Warn("sprite " + name + ": \"" + key + "\" has the wrong type; ignored");
    return fallback;
}

std::optional<Rgba> ColorField(const nlohmann::json& entry, const char* key,
                               const std::string& name) {
    if (!entry.contains(key)) return std::nullopt;
    const auto& value = entry[key];
    if (value.is_string()) {
        if (auto c = ParseColor(value.get<std::string>())) return c;
    }
    Warn("sprite " + name + ": bad colour in \"" + key + "\"; ignored");
    return std::nullopt;
}

}  // namespace

void Warn(const std::string& message) {
    std::fprintf(stderr, "asset_gen: warning: %s\n", message.c_str());
}

std::optional<Rgba> ParseColor(const std::string& text) {
    if (!text.empty() && text[0] == '#') {
        const std::string hex = text.substr(1);
        if ((hex.size() != 6 && hex.size() != 8) ||
            hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
            return std::nullopt;
        }
        const unsigned long v = std::stoul(hex, nullptr, 16);
        if (hex.size() == 6) return ToRgba(style::Hex(static_cast<std::uint32_t>(v)));
        // Eight digits put alpha last: "#FF000080" splits into the colour 0xFF0000 and alpha 0x80
        // / 255, about 0.5.
        return ToRgba(style::Hex(static_cast<std::uint32_t>(v >> 8), (v & 0xFF) / 255.0f));
    }
    for (const auto& entry : style::kNamedColors) {
        if (entry.name == text) return ToRgba(entry.color);
    }
    return std::nullopt;
}

std::optional<SpriteManifest> LoadManifest(const std::string& path, std::string* error) {
    std::ifstream file(path);
    if (!file) {
        *error = "cannot read " + path;
        return std::nullopt;
    }
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(file, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("sprites") ||
        !doc["sprites"].is_array()) {
        *error = path + " is not a sprite manifest (an object with a \"sprites\" list)";
        return std::nullopt;
    }
    SpriteManifest manifest;
    std::set<std::string> seen;
    for (const auto& entry : doc["sprites"]) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
            Warn("manifest entry without a name; skipped");
            continue;
        }
        SpriteEntry sprite;
        sprite.name = entry["name"].get<std::string>();
        if (!seen.insert(sprite.name).second) {
            Warn("sprite " + sprite.name + " listed twice; the first entry stays");
            continue;
        }
        // Every listed sprite is written, whatever its entry holds: the build
        // expects each name as an output. A bad field is a warning and its default.
        const int size = Field(entry, "size", 128, sprite.name);
        // `size` is only the default of both sides: size 64 with width 96 gives 96x64.
        sprite.width = Field(entry, "width", size, sprite.name);
        sprite.height = Field(entry, "height", size, sprite.name);
        // One side out of range resets both, so 5000x64 becomes 128x128 as well.
        if (sprite.width <= 0 || sprite.height <= 0 || sprite.width > 4096 ||
            sprite.height > 4096) {
            Warn("sprite " + sprite.name + ": bad size; 128x128 instead");
            sprite.width = sprite.height = 128;
        }
        sprite.draw = Field(entry, "draw", std::string(), sprite.name);
        if (entry.contains("emoji")) {
            // An emoji field of another type reads as empty text, which parses to none, so such an
            // entry is warned about twice.
            const auto cps = ParseCodepoints(Field(entry, "emoji", std::string(), sprite.name));
            if (cps)
                sprite.emoji = *cps;
            else
                Warn("sprite " + sprite.name + ": bad \"emoji\" codepoints; drawn as a fallback");
        } else if (sprite.draw.empty()) {
            Warn("sprite " + sprite.name + ": neither \"emoji\" nor \"draw\"; drawn as a fallback");
        }
        sprite.badge = ColorField(entry, "badge", sprite.name);
        sprite.ring = ColorField(entry, "ring", sprite.name);
        sprite.tint = ColorField(entry, "tint", sprite.name);
        sprite.color = ColorField(entry, "color", sprite.name);
        sprite.scene = ColorField(entry, "scene", sprite.name);
        sprite.ground = ColorField(entry, "ground", sprite.name);
        sprite.flip = Field(entry, "flip", false, sprite.name);
        sprite.plain = Field(entry, "plain", false, sprite.name);
        sprite.pressed = Field(entry, "pressed", false, sprite.name);
        sprite.value = Field(entry, "value", 0, sprite.name);
        manifest.sprites.push_back(std::move(sprite));
    }
    return manifest;
}

}  // namespace asset_gen
