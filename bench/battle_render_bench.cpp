// The battle board waiting for the player (dice rolled, intents shown) drawn
// with SDL's software renderer at 1280x720: through the draw list and
// SdlRenderer, beside a bare SDL loop replaying the same frame with
// everything made up front. The gap between the two is what our layer costs.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <variant>
#include <vector>

#include "bench/bare_frame.h"
#include "bench/battle_driver.h"
#include "bench/headless_game.h"
#include "bench/memory_meter.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite.h"
#include "engine/sdl/sdl_renderer.h"

namespace {

using bench_support::BareFrame;
using bench_support::HeadlessGame;
constexpr int kWidth = HeadlessGame::kWidth, kHeight = HeadlessGame::kHeight;


// The board settled at a player turn, and a software target to draw on.
struct WaitingBoard {
    WaitingBoard() {
        bench_support::BattleDriver battle(game);
        ready = game.Open("Main") && battle.WaitForPlayerTurn();
        game.RunFor(1);  // the turn-start tweens finish
        engine::DrawList first;
        engine::RenderWorld::Instance().BuildFrame(first);  // reads the sprites from disk
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~WaitingBoard() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    HeadlessGame game;
    bool ready = false;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

void BM_BattleFrameBuildDrawList(benchmark::State& state) {
    WaitingBoard board;
    if (!board.ready) return state.SkipWithError("the battle never offered a player turn");
    engine::DrawList list;
    for (auto _ : state) {
        engine::RenderWorld::Instance().BuildFrame(list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_BattleFrameBuildDrawList)->Unit(benchmark::kMicrosecond);

void BM_BattleFrameRendered(benchmark::State& state) {
    WaitingBoard board;
    if (!board.ready) return state.SkipWithError("the battle never offered a player turn");
    engine::DrawList list;
    double heapBefore = bench_support::HeapInUse();
    engine::SdlRenderer drawer(board.renderer, engine::SpriteLibrary::Instance(),
                               board.game.fonts());
    drawer.SetOutputFormat(board.surface->format->format);
    for (auto _ : state) {
        engine::RenderWorld::Instance().BuildFrame(list);
        drawer.Draw(list);
        SDL_RenderFlush(board.renderer);
    }
    // Uploaded textures and rendered texts the renderer keeps.
    state.counters["renderer_heap_bytes"] = bench_support::HeapInUse() - heapBefore;
    state.counters["geometry_calls"] = drawer.lastStats().geometryCalls;
    state.counters["single_draws"] = drawer.lastStats().singleDraws;
    state.counters["text_draws"] = drawer.lastStats().textDraws;
}
BENCHMARK(BM_BattleFrameRendered)->Unit(benchmark::kMicrosecond);

void BM_BattleFrameBareSdl(benchmark::State& state) {
    WaitingBoard board;
    if (!board.ready) return state.SkipWithError("the battle never offered a player turn");
    engine::DrawList list;
    engine::RenderWorld::Instance().BuildFrame(list);
    double heapBefore = bench_support::HeapInUse();
    BareFrame frame(board.renderer, list, board.game.fonts(), kHeight);
    for (auto _ : state) frame.Draw();
    state.counters["prepared_heap_bytes"] = bench_support::HeapInUse() - heapBefore;
    state.counters["quads"] = frame.quads();
    state.counters["turned_quads"] = frame.rotated();
    state.counters["texts"] = frame.texts();
    state.counters["lines"] = frame.lines();
}
BENCHMARK(BM_BattleFrameBareSdl)->Unit(benchmark::kMicrosecond);

// Both in turn, frame by frame, so a busy machine weighs on both alike: the
// time is ours (list built and drawn), the ratio is ours over the bare loop.
void BM_BattleFrameRenderedOverBareSdl(benchmark::State& state) {
    WaitingBoard board;
    if (!board.ready) return state.SkipWithError("the battle never offered a player turn");
    engine::SdlRenderer drawer(board.renderer, engine::SpriteLibrary::Instance(),
                               board.game.fonts());
    drawer.SetOutputFormat(board.surface->format->format);
    engine::DrawList list;
    engine::RenderWorld::Instance().BuildFrame(list);
    BareFrame frame(board.renderer, list, board.game.fonts(), kHeight);
    drawer.Draw(list);  // uploads the textures
    using Clock = std::chrono::steady_clock;
    Clock::duration ours{}, bare{};
    for (auto _ : state) {
        auto start = Clock::now();
        engine::RenderWorld::Instance().BuildFrame(list);
        drawer.Draw(list);
        SDL_RenderFlush(board.renderer);
        auto middle = Clock::now();
        frame.Draw();
        auto end = Clock::now();
        ours += middle - start;
        bare += end - middle;
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    state.counters["bare_sdl_us"] =
        benchmark::Counter(std::chrono::duration<double, std::micro>(bare).count(),
                           benchmark::Counter::kAvgIterations);
    state.counters["ratio"] =
        std::chrono::duration<double>(ours).count() / std::chrono::duration<double>(bare).count();
}
BENCHMARK(BM_BattleFrameRenderedOverBareSdl)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
