#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// An RGBA picture in memory, 8 bits a channel, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4
    bool empty() const { return width <= 0 || height <= 0; }
};

// Decodes an image file (PNG). Set by the backend (SDL_image); without one,
// every load fails and sprites fall back.
using ImageLoader = std::function<std::optional<Image>(const std::string& path)>;

}  // namespace engine
