// One frame of a scene waiting for the player, headless at 1280x720: the
// battle board (dice rolled, intents shown) and the run map at rest. Each is
// drawn with SDL's software renderer through the draw list and SdlRenderer,
// beside a bare SDL loop replaying the same frame with everything made up
// front. The gap between the two is what our layer costs.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/bare_frame.h"
#include "bench/battle_driver.h"
#include "bench/memory_meter.h"
#include "core/const_keys.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite.h"
#include "engine/save_store.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/world.h"
#include "tools/headless_game/headless_game.h"

namespace {

using bench_support::BareFrame;
using headless_game::HeadlessGame;
constexpr int kWidth = HeadlessGame::kWidth, kHeight = HeadlessGame::kHeight;

// A settled scene and a software target to draw it on.
class Board {
public:
    Board() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~Board() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;
    // Empty once the scene stands; else why it never did.
    const char* error = nullptr;
    HeadlessGame game;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;

protected:
    void Settled() {
        // The pictures decoded on another thread after the first frame are in:
        // none arrive while a heap or a frame is measured.
        while (engine::SpriteLibrary::Instance().HasQueued()) game.app().Frame();
        engine::DrawList first;
        engine::RenderWorld::Instance().BuildFrame(first);  // reads the sprites from disk
    }
};

// The battle at a player turn, the turn-start tweens finished.
struct BattleAtPlayerTurn : Board {
    BattleAtPlayerTurn() {
        bench_support::BattleDriver battle(game);
        if (!game.Open("Main") || !battle.WaitForPlayerTurn())
            error = "the battle never offered a player turn";
        game.RunFor(1);
        Settled();
    }
};

// A run's map with the squad at the start, the act's title faded.
struct MapAtRest : Board {
    MapAtRest() {
        engine::SaveStore::Default().Save(ConstKeys::RUN_STARTED, true);
        if (!game.Open("Map")) error = "the map never opened";
        game.RunFor(4);
        Settled();
    }
};

// The frame's logic alone, as the loop runs it at rest (nothing drawn).
template <typename Scene>
void BM_SceneFrameLogic(benchmark::State& state) {
    const double heapBefore = bench_support::HeapInUse();
    Scene board;
    if (board.error) return state.SkipWithError(board.error);
    const double heapStart = bench_support::HeapInUse();
    bench_support::PeakRss peak;
    for (auto _ : state) board.game.app().Frame();
    state.counters["scene_heap_bytes"] = heapStart - heapBefore;
    state.counters["heap_growth_per_frame"] =
        (bench_support::HeapInUse() - heapStart) / static_cast<double>(state.iterations());
    state.counters["peak_rss_rise_bytes"] = peak.RiseBytes();
    state.counters["objects"] = static_cast<double>(engine::World::Instance().ObjectCount());
}

template <typename Scene>
void BM_SceneFrameBuildDrawList(benchmark::State& state) {
    Scene board;
    if (board.error) return state.SkipWithError(board.error);
    engine::DrawList list;
    for (auto _ : state) {
        engine::RenderWorld::Instance().BuildFrame(list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
}

// `update`: the frame's logic runs first, as in the loop when the picture
// changed; else the list is built and drawn alone.
template <typename Scene, bool update>
void BM_SceneFrameRendered(benchmark::State& state) {
    Scene board;
    if (board.error) return state.SkipWithError(board.error);
    engine::DrawList list;
    double heapBefore = bench_support::HeapInUse();
    engine::SdlRenderer drawer(board.renderer, engine::SpriteLibrary::Instance(),
                               board.game.fonts());
    drawer.SetOutputFormat(board.surface->format->format);
    for (auto _ : state) {
        if (update) board.game.app().Frame();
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

template <typename Scene>
void BM_SceneFrameBareSdl(benchmark::State& state) {
    Scene board;
    if (board.error) return state.SkipWithError(board.error);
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

// Both in turn, frame by frame, so a busy machine weighs on both alike: the
// time is ours (logic when `update`, list built and drawn), the ratio is ours
// over the bare loop.
template <typename Scene, bool update>
void BM_SceneFrameRenderedOverBareSdl(benchmark::State& state) {
    Scene board;
    if (board.error) return state.SkipWithError(board.error);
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
        if (update) board.game.app().Frame();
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

// Every drawn measure of one scene; `update` as above.
#define SCENE_FRAME_BENCHMARKS(Scene, update)                                                \
    BENCHMARK_TEMPLATE(BM_SceneFrameBuildDrawList, Scene)->Unit(benchmark::kMicrosecond);    \
    BENCHMARK_TEMPLATE(BM_SceneFrameRendered, Scene, update)->Unit(benchmark::kMicrosecond); \
    BENCHMARK_TEMPLATE(BM_SceneFrameBareSdl, Scene)->Unit(benchmark::kMicrosecond);          \
    BENCHMARK_TEMPLATE(BM_SceneFrameRenderedOverBareSdl, Scene, update)                      \
        ->UseManualTime()                                                                    \
        ->Unit(benchmark::kMicrosecond)

// The battle's logic-only frame is BM_BattleFrameIdle (battle_bench.cpp).
SCENE_FRAME_BENCHMARKS(BattleAtPlayerTurn, false);
BENCHMARK_TEMPLATE(BM_SceneFrameLogic, MapAtRest)->Unit(benchmark::kMicrosecond);
SCENE_FRAME_BENCHMARKS(MapAtRest, true);

}  // namespace
