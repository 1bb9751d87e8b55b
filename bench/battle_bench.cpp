// One main-loop frame of the real battle scene, headless (logic only, nothing
// drawn): the player's turn waiting for input, and the End Turn chain playing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "battle/flow_manager.h"
#include "bench/battle_driver.h"
#include "bench/memory_meter.h"
#include "engine/render/sprite.h"
#include "engine/world.h"
#include "tools/headless_game/headless_game.h"

namespace {

using bench_support::BattleDriver;
using bench_support::HeapInUse;
using headless_game::HeadlessGame;

// The pictures decoded one a frame after the first are all in: the frames
// timed are the battle's own.
void SettlePictures(HeadlessGame& game) {
    while (engine::SpriteLibrary::Instance().HasQueued()) game.app().Frame();
}

// Dice rolled, intents shown, End Turn offered; nothing queued.
void BM_BattleFrameIdle(benchmark::State& state) {
    double heapBefore = HeapInUse();
    HeadlessGame game;
    BattleDriver battle(game);
    if (!game.Open("Main") || !battle.WaitForPlayerTurn()) {
        state.SkipWithError("the battle never offered a player turn");
        return;
    }
    game.RunFor(1);  // the turn-start tweens finish
    SettlePictures(game);
    double heapStart = HeapInUse();
    for (auto _ : state) game.app().Frame();
    state.counters["scene_heap_bytes"] = heapStart - heapBefore;
    state.counters["heap_growth_per_frame"] =
        (HeapInUse() - heapStart) / static_cast<double>(state.iterations());
    state.counters["objects"] = static_cast<double>(engine::World::Instance().ObjectCount());
}
BENCHMARK(BM_BattleFrameIdle)->Unit(benchmark::kMicrosecond);

// Every frame of the End Turn chain, after the player has placed what dice fit:
// the squad's and the enemies' phases and the next turn start. A battle that
// ends is opened again, out of the timing.
void BM_BattleFrameTurnInFlight(benchmark::State& state) {
    HeadlessGame game;
    BattleDriver battle(game);
    if (!game.Open("Main") || !battle.WaitForPlayerTurn()) {
        state.SkipWithError("the battle never offered a player turn");
        return;
    }
    SettlePictures(game);
    long turns = 0, battles = 1;
    double heapStart = HeapInUse(), peakHeap = heapStart;
    std::chrono::steady_clock::duration slowest{};
    for (auto _ : state) {
        if (battle.BattleOver() || !FlowManager::Instance ||
            !FlowManager::Instance->performingTurns()) {
            state.PauseTiming();
            if (!battle.WaitForPlayerTurn()) {
                ++battles;
                if (!game.Reload("Main") || !battle.WaitForPlayerTurn()) {
                    state.SkipWithError("the battle never offered a player turn");
                    break;
                }
            }
            battle.PlaceDice();
            battle.ClickEndTurn();
            ++turns;
            state.ResumeTiming();
        }
        auto start = std::chrono::steady_clock::now();
        game.app().Frame();
        slowest = std::max(slowest, std::chrono::steady_clock::now() - start);
        if (double h = HeapInUse(); h > peakHeap) peakHeap = h;
    }
    state.counters["turns"] = static_cast<double>(turns);
    state.counters["battles"] = static_cast<double>(battles);
    state.counters["frames_per_turn"] =
        turns ? static_cast<double>(state.iterations()) / static_cast<double>(turns) : 0;
    // The worst hitch, on the wall clock: frames that save wait on the disk, the battle's end most.
    state.counters["slowest_frame_us"] = std::chrono::duration<double, std::micro>(slowest).count();
    // How far the heap rises above the waiting board while turns play.
    state.counters["heap_peak_rise_bytes"] = peakHeap - heapStart;
}
BENCHMARK(BM_BattleFrameTurnInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace
