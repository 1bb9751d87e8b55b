// The least a windowed start of the title can do, for cold_start_bench.cpp to
// compare the game with: open the game's window and renderer, open the title's
// font, decode the title's picture, draw both (the picture scaled smoothly to
// the window, as the game draws it) and present once.
//
//   bare_title_window <picture.png> <font.ttf> <point size> <text>
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>

#include "bench/bare_window.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: bare_title_window PICTURE.png FONT.ttf SIZE TEXT\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) return 1;
    const auto [window, renderer] = bench_support::OpenBareWindow("Dice Squad", 1280, 720);
    if (!renderer) return 1;

    SDL_Surface* picture = IMG_Load(argv[1]);
    TTF_Font* font = TTF_OpenFont(argv[2], std::atoi(argv[3]));
    if (!picture || !font) {
        std::fprintf(stderr, "could not load %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, argv[4], SDL_Color{255, 255, 255, 255});
    SDL_Texture* pictureTexture = SDL_CreateTextureFromSurface(renderer, picture);
    SDL_Texture* textTexture = text ? SDL_CreateTextureFromSurface(renderer, text) : nullptr;
    // Scaled smoothly to the window, as the game shows it.
    if (pictureTexture) SDL_SetTextureScaleMode(pictureTexture, SDL_ScaleModeLinear);

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, pictureTexture, nullptr, nullptr);
    if (textTexture) {
        SDL_Rect at{(1280 - text->w) / 2, 720 / 3 - text->h / 2, text->w, text->h};
        SDL_RenderCopy(renderer, textTexture, nullptr, &at);
    }
    SDL_RenderPresent(renderer);
    // The moment the game's "interactive after N frames" stands for.
    std::printf("presented\n");
    std::fflush(stdout);

    if (textTexture) SDL_DestroyTexture(textTexture);
    SDL_DestroyTexture(pictureTexture);
    if (text) SDL_FreeSurface(text);
    SDL_FreeSurface(picture);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
