#pragma once
// The window and renderer the game opens, made with plain SDL calls, for the
// bare programs the game is measured against.
#include <SDL.h>

#include <filesystem>
#include <string>

namespace bench_support {

struct BareWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// A careful program on a Linux desktop without a GPU device goes straight to
// SDL's software renderer, as SdlPlatform does.
inline bool BareNoGpuDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("render", 0) == 0) return false;
    }
    return !std::filesystem::exists("/dev/nvidia0", ec);
#else
    return false;
#endif
}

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
    if (!(wanted && *wanted) && BareNoGpuDevice()) {
        w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
        return w;
    }
    w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
    return w;
}

}  // namespace bench_support
