#pragma once
// The window and renderer the game opens, made with plain SDL calls, for the
// bare programs the game is measured against.
#include <SDL.h>

#include "engine/sdl/gpu_device.h"

namespace bench_support {

struct BareWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// The game's window flags, renderer flags and presenting choice (the window's
// pixels through the window system rather than an OpenGL texture, as
// SdlPlatform does); both members null when SDL refuses.
inline BareWindow OpenBareWindow(const char* title, int width, int height) {
    BareWindow w;
    w.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w.window) return w;
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    const char* wanted = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (!(wanted && *wanted) && !engine::HasGpuDevice()) {  // as the game chooses
        w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
        return w;
    }
    w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
    return w;
}

}  // namespace bench_support
