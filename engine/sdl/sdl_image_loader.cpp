#include "engine/sdl/sdl_image_loader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>

#include "engine/log.h"

namespace engine {

SdlImageLoader::SdlImageLoader() {
    static const bool ready = (IMG_Init(IMG_INIT_PNG), true);
    (void)ready;
}

std::optional<Image> SdlImageLoader::operator()(const std::string& path) const {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Warning("Image could not be read: " + path + " (" + IMG_GetError() + ")");
        return std::nullopt;
    }
    // Pixel conversion knows no palettes and no transparent colour key: those
    // go through a surface first.
    if (SDL_ISPIXELFORMAT_INDEXED(loaded->format->format) || SDL_HasColorKey(loaded)) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!rgba) {
            Log::Warning("Image could not be read: " + path + " (" + SDL_GetError() + ")");
            return std::nullopt;
        }
        loaded = rgba;
    }
    // Straight into the picture's own buffer: a second full-size copy costs
    // a large picture thousands of fresh pages at start.
    Image image;
    image.width = loaded->w;
    image.height = loaded->h;
    const size_t bytes = static_cast<size_t>(loaded->w) * static_cast<size_t>(loaded->h) * 4;
    SDL_LockSurface(loaded);
    int converted = 0;
    if (loaded->format->format == SDL_PIXELFORMAT_RGBA32 && loaded->pitch == loaded->w * 4) {
        // Already as kept: one copy, without clearing the buffer first.
        const auto* pixels = static_cast<const std::uint8_t*>(loaded->pixels);
        image.rgba.assign(pixels, pixels + bytes);
    } else {
        image.rgba.resize(bytes);
        converted = SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format,
                                      loaded->pixels, loaded->pitch, SDL_PIXELFORMAT_RGBA32,
                                      image.rgba.data(), loaded->w * 4);
    }
    SDL_UnlockSurface(loaded);
    if (converted != 0) {
        Log::Warning("Image could not be read: " + path + " (" + SDL_GetError() + ")");
        SDL_FreeSurface(loaded);
        return std::nullopt;
    }
    SDL_FreeSurface(loaded);
    return image;
}

}  // namespace engine
