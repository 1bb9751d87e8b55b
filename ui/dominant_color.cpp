/*
 * Finds the most frequent colour of an image by counting its opaque pixels in coarse colour
 * groups, and returns it as a hex string. The sprite version fetches the texture's image first and
 * supplies fallbacks.
 */
#include "ui/dominant_color.h"

#include <cstdint>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "engine/log.h"
#include "engine/render/sprite.h"

std::optional<std::string> DominantColorHex(const engine::Image& image) {
    if (image.empty()) return std::nullopt;
    std::unordered_map<std::uint32_t, int> counts;
    // Keeps the keys in scan order, because the map's own order is unspecified and ties need a
    // stable winner.
    std::vector<std::uint32_t> firstMet;
    for (int y = image.height - 1; y >= 0; --y)  // rows are stored from the top
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p =
                &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) +
                             static_cast<size_t>(x)) *
                            4];
            if (p[3] < 255) continue;
            // Dropping the low four bits of each channel groups near shades: 37A9FF counts as
            // 30A0F0, and the result is this rounded colour.
            const std::uint32_t key = (std::uint32_t{p[0] & 0xF0u} << 16) |
                                      (std::uint32_t{p[1] & 0xF0u} << 8) | (p[2] & 0xF0u);
            if (counts[key]++ == 0) firstMet.push_back(key);
        }
    if (firstMet.empty()) return std::nullopt;
    std::uint32_t best = firstMet.front();
    int bestCount = 0;
    for (std::uint32_t key : firstMet)
        if (counts[key] > bestCount) {
            best = key;
            bestCount = counts[key];
        }
    // Room for the hash, six digits and the terminator.
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%06X", static_cast<unsigned>(best));
    return std::string(hex);
}

std::string SpriteDominantColorHex(const engine::Sprite& sprite, const std::string& noColour) {
    auto& library = engine::SpriteLibrary::Instance();
    if (!library.TextureReadable(sprite.texture)) {
        engine::Log::Warning("Sprite texture is not readable");
        return "#ffffff";
    }
    // The caller's fallback applies to an image that is empty or has no fully opaque pixel; an
    // unreadable texture gives white instead.
    return DominantColorHex(library.TextureImage(sprite.texture)).value_or(noColour);
}
