/*
 * Turns a draw list into pixels in memory and pixels into a PNG file, without touching the window.
 * Screenshot chains the two: it builds the current frame, renders it at screen size and saves the
 * result. Failures are reported by an empty optional or false, and SDL objects are freed on the
 * way out.
 */
#include "engine/sdl/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/input.h"
#include "engine/log.h"
#include "engine/render/drawable.h"
#include "engine/sdl/sdl_renderer.h"

namespace engine {

std::optional<Image> RenderToImage(const DrawList& list, int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(std::string("Offscreen surface could not be made: ") + SDL_GetError());
        return std::nullopt;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error(std::string("Software renderer could not start: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return std::nullopt;
    }
    {
        // The scope ends the drawer before its renderer is destroyed below. SDL batches draw
        // commands, so the flush is needed before the surface's pixels are read.
        SdlRenderer drawer(renderer);
        drawer.SetOutputFormat(surface->format->format);
        drawer.Draw(list);
        SDL_RenderFlush(renderer);
    }
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    SDL_LockSurface(surface);
    const size_t row = static_cast<size_t>(width) * 4;
    // Copied row by row because the surface's pitch may be larger than width * 4, while the image
    // is tightly packed: at width 3 a row is 12 bytes, whatever the pitch.
    for (int y = 0; y < height; ++y)
        std::memcpy(&image.rgba[static_cast<size_t>(y) * row],
                    static_cast<const unsigned char*>(surface->pixels) +
                        static_cast<size_t>(y) * static_cast<size_t>(surface->pitch),
                    row);
    SDL_UnlockSurface(surface);
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return image;
}

bool SavePng(const Image& image, const std::string& path) {
    if (image.empty()) {
        Log::Error("Screenshot could not be written: " + path + " (empty picture)");
        return false;
    }
    // The surface borrows the image's pixels instead of copying them, so the image must outlive
    // it, and SDL_FreeSurface leaves them alone. The cast only satisfies SDL's non-const
    // parameter; saving reads the pixels.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("Screenshot could not be written: " + path + " (" + SDL_GetError() + ")");
        return false;
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) Log::Error("Screenshot could not be written: " + path + " (" + IMG_GetError() + ")");
    SDL_FreeSurface(surface);
    return ok;
}

bool Screenshot(const std::string& path) {
    DrawList list;
    RenderWorld::Instance().BuildFrame(list);
    std::optional<Image> image = RenderToImage(list, Screen::width(), Screen::height());
    if (!image) {
        Log::Error("Screenshot could not be written: " + path + " (nothing rendered)");
        return false;
    }
    return SavePng(*image, path);
}

}  // namespace engine
