// The same picture as a game scene, shown by a bare SDL program: a window,
// the scene's background, sprites and texts drawn with plain SDL calls and no
// game logic, at 60 frames a second. The picture is taken once from the game
// run headless (not measured); the measured stretch is only the SDL loop.
//
//   bare_sdl_scene --scene Title|Main [--seconds 10] [--redraw every|once]
//
// "every" draws and presents each frame (a screen in motion); "once" draws
// when the window shows or changes and otherwise sleeps in SDL's event wait,
// as a careful program showing a still picture does.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "bench/bare_frame.h"
#include "bench/bare_window.h"
#include "bench/battle_driver.h"
#include "bench/cpu/cpu_window.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite.h"
#include "tools/headless_game/headless_game.h"

int main(int argc, char** argv) {
    std::string scene = "Title", redraw = "every";
    double seconds = 10;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--scene" && i + 1 < argc) scene = argv[++i];
        else if (a == "--seconds" && i + 1 < argc) seconds = std::stod(argv[++i]);
        else if (a == "--redraw" && i + 1 < argc) redraw = argv[++i];
        else {
            std::fprintf(stderr, "usage: bare_sdl_scene --scene NAME [--seconds S] [--redraw every|once]\n");
            return 2;
        }
    }
    using headless_game::HeadlessGame;
    HeadlessGame game;
    if (!game.Open(scene)) return 1;
    if (scene == "Main") {
        bench_support::BattleDriver battle(game);
        if (!battle.WaitForPlayerTurn()) return 1;
    }
    game.RunFor(2);
    // The game's pictures decoded after its first frame are all in, so no
    // decoding is left running while the bare program is measured.
    while (engine::SpriteLibrary::Instance().HasQueued()) game.app().Frame();
    engine::DrawList list;
    engine::RenderWorld::Instance().BuildFrame(list);

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    const auto [window, renderer] =
        bench_support::OpenBareWindow("bare", HeadlessGame::kWidth, HeadlessGame::kHeight);
    if (!renderer) return 1;
    long frames = 0, presents = 0;
    {
        bench_support::BareFrame frame(renderer, list, game.fonts(), HeadlessGame::kHeight);
        const bool every = redraw == "every";
        bool dirty = true;
        bench_support::CpuWindow cpu;
        const Uint64 freq = SDL_GetPerformanceFrequency(), step = freq / 60;
        Uint64 next = SDL_GetPerformanceCounter();
        auto repaint = [&dirty](const SDL_Event& e) {
            if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                              e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
                dirty = true;
        };
        while (cpu.wallSeconds() < seconds) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) repaint(e);
            if (!every && !dirty) {
                const double left = seconds - cpu.wallSeconds();
                if (left > 0 && SDL_WaitEventTimeout(&e, static_cast<int>(left * 1000) + 1)) repaint(e);
                ++frames;
                continue;
            }
            if (every || dirty) {
                frame.Draw();
                SDL_RenderPresent(renderer);
                ++presents;
                dirty = false;
            }
            ++frames;
            next += step;
            Uint64 now = SDL_GetPerformanceCounter();
            if (now < next) SDL_Delay(static_cast<Uint32>((next - now) * 1000 / freq));
            else next = now;
        }
        cpu.Print(frames, presents);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
