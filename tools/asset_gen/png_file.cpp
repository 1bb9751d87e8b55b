/*
 * Saves a canvas as PNG by wrapping its 8-bit RGBA pixels in an SDL surface for SDL_image.
 */
#include "png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <vector>

namespace asset_gen {

bool SavePng(const Canvas& canvas, const std::string& path) {
    std::vector<std::uint8_t> pixels = canvas.ToRgba8();
    // The surface borrows the buffer without copying it, so `pixels` must outlive it.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), canvas.width(), canvas.height(), 32,
                                           canvas.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace asset_gen
