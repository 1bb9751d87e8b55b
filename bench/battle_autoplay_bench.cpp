// Whole battles played through the pointer by the autoplayer, headless: from
// the map into "Main", every turn to the outcome, and back to the map after a
// victory. The same ten battles every run (fixed seeds, after one untimed
// battle that loads the content); the enemies' level rises from one to the
// next.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/memory_meter.h"
#include "engine/paths.h"
#include "engine/render/font_metrics.h"
#include "engine/render/sprite.h"
#include "engine/sdl/sdl_font_metrics.h"
#include "engine/sdl/sdl_image_loader.h"
#include "tools/autoplay/autoplayer.h"

namespace {

void BM_BattleAutoplayed(benchmark::State& state) {
    // Real fonts and sprite files, as the app has them.
    engine::FontMetrics::Set(engine::SdlFontMetrics::Shared());
    auto& sprites = engine::SpriteLibrary::Instance();
    sprites.SetImageLoader(engine::SdlImageLoader{});
    sprites.SetSearchPath(engine::SpriteDir().string());
    {
        autoplay::AutoplayConfig config;
        config.seed = 2027;
        autoplay::Autoplayer player(config);
        player.PlayBattle();
        const autoplay::Totals before = player.totals();
        double heapStart = bench_support::HeapInUse();
        bench_support::PeakRss peak;
        for (auto _ : state) benchmark::DoNotOptimize(player.PlayBattle());
        const autoplay::Totals& after = player.totals();
        auto perBattle = [](double v) {
            return benchmark::Counter(v, benchmark::Counter::kAvgIterations);
        };
        state.counters["frames"] = perBattle(static_cast<double>(after.frames - before.frames));
        state.counters["turns"] = perBattle(static_cast<double>(after.turns - before.turns));
        state.counters["victories"] = static_cast<double>(after.victories - before.victories);
        state.counters["faults"] = static_cast<double>(player.faults().size());
        state.counters["heap_growth_per_battle"] =
            perBattle(bench_support::HeapInUse() - heapStart);
        state.counters["peak_rss_rise_bytes"] = peak.RiseBytes();
        state.SetItemsProcessed(after.frames - before.frames);  // frames per second
    }
    sprites.SetImageLoader({});
    sprites.SetSearchPath({});
    engine::FontMetrics::Set(nullptr);
}
BENCHMARK(BM_BattleAutoplayed)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
