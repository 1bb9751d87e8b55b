// From nothing to the first drawn frame of "Title" with the content catalogue
// loaded: a new app with its save store, fonts and sprites, the catalogue read
// and parsed from disk (the file system's cache stays warm), then that frame
// drawn headless with SDL's software renderer at 1280x720. On a first launch
// the save store is created; a returning player's is only opened.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "bench/headless_game.h"
#include "bench/memory_meter.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite.h"
#include "engine/save_store.h"
#include "engine/scene_manager.h"
#include "engine/sdl/sdl_renderer.h"
#include "scenes/scene_registry.h"

namespace {

namespace fs = std::filesystem;
using bench_support::HeadlessGame;

enum class Launch { First, Returning };

void ColdStartToTitleFrame(benchmark::State& state, Launch launch) {
    // A returning player's folder, with the store a previous launch left.
    fs::path kept =
        fs::temp_directory_path() / ("dicesquad-bench-returning-" + std::to_string(::getpid()));
    if (launch == Launch::Returning) {
        fs::remove_all(kept);
        fs::create_directories(kept);
        engine::SaveStore(kept / "save.db").Save("gold", 0);
    }
    int frames = 0;
    double peakRise = 0, heapHeld = 0;
    // Set between iterations, out of the timing.
    std::optional<bench_support::PeakRss> peak;
    peak.emplace();
    double heapBefore = bench_support::HeapInUse();
    for (auto _ : state) {
        std::optional<HeadlessGame> game;
        game.emplace(2027, launch == Launch::Returning ? kept : fs::path{});
        scenes::RegisterScenes();
        scenes::OpenFirstScene(game->app(), scenes::kFirstScene);
        auto& sm = engine::SceneManager::Instance();
        for (frames = 0; frames < 600 &&
                         !(scenes::ContentReady() && sm.ActiveSceneName() == scenes::kFirstScene);
             ++frames)
            game->app().Frame();
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
            0, HeadlessGame::kWidth, HeadlessGame::kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        {
            engine::SdlRenderer drawer(renderer, engine::SpriteLibrary::Instance(), game->fonts());
            engine::DrawList list;
            engine::RenderWorld::Instance().BuildFrame(list);
            drawer.Draw(list);
            SDL_RenderFlush(renderer);
            state.PauseTiming();
        }
        peakRise = peak->RiseBytes();
        heapHeld = bench_support::HeapInUse() - heapBefore;
        bool loaded = scenes::ContentReady();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        game.reset();
        if (!loaded) {
            state.SkipWithError("the content never loaded");
            break;
        }
        peak.emplace();
        heapBefore = bench_support::HeapInUse();
        state.ResumeTiming();
    }
    std::error_code ec;
    fs::remove_all(kept, ec);
    state.counters["frames"] = frames;
    state.counters["peak_rss_rise_bytes"] = peakRise;
    state.counters["heap_held_bytes"] = heapHeld;
}

void BM_ColdStartToTitleFrameFirstLaunch(benchmark::State& state) {
    ColdStartToTitleFrame(state, Launch::First);
}
void BM_ColdStartToTitleFrameReturning(benchmark::State& state) {
    ColdStartToTitleFrame(state, Launch::Returning);
}
BENCHMARK(BM_ColdStartToTitleFrameFirstLaunch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdStartToTitleFrameReturning)->Unit(benchmark::kMillisecond);

}  // namespace
