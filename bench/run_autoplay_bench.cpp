// Whole runs played through the pointer by the autoplayer, headless: from the
// title's New Game through the selection and the maps to the run's end screen
// and back. And the save store after 100 such runs, beside a bare SQLite file
// holding exactly the same rows (one table, WAL, no index beyond the key):
// what the game's store costs on disk over the data itself.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/memory_meter.h"
#include "bench/temp_folder.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/render/font_metrics.h"
#include "engine/render/sprite.h"
#include "engine/save_store.h"
#include "engine/sdl/sdl_font_metrics.h"
#include "engine/sdl/sdl_image_loader.h"
#include "tools/autoplay/autoplayer.h"

namespace {

namespace fs = std::filesystem;

// Real fonts and sprite files, as the app has them, for one benchmark's life.
class RealLooks {
public:
    RealLooks() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Warning);  // keep the tables readable
        engine::FontMetrics::Set(engine::SdlFontMetrics::Shared());
        auto& sprites = engine::SpriteLibrary::Instance();
        sprites.SetImageLoader(engine::SdlImageLoader{});
        sprites.SetSearchPath(engine::SpriteDir().string());
    }
    ~RealLooks() {
        auto& sprites = engine::SpriteLibrary::Instance();
        sprites.SetImageLoader({});
        sprites.SetSearchPath({});
        engine::FontMetrics::Set(nullptr);
    }
};

double FileBytes(const fs::path& p) {
    std::error_code ec;
    const auto size = fs::file_size(p, ec);
    return ec ? 0.0 : static_cast<double>(size);
}

// The store file and its journal once every page is back in the main file.
double StoreBytes(const fs::path& db) {
    sqlite3* handle = nullptr;
    if (sqlite3_open(db.c_str(), &handle) == SQLITE_OK)
        sqlite3_exec(handle, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_close(handle);
    return FileBytes(db) + FileBytes(fs::path(db.string() + "-wal"));
}

// The bare program: the same rows in a plain key-value table.
double BareBytes(const fs::path& db, const engine::SaveStore& from) {
    sqlite3* handle = nullptr;
    sqlite3_open(db.c_str(), &handle);
    sqlite3_exec(handle,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                 "CREATE TABLE kv (key TEXT PRIMARY KEY, type_value TEXT NOT NULL);"
                 "BEGIN",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(handle, "INSERT INTO kv VALUES (?, ?)", -1, &insert, nullptr);
    for (const auto& [key, value] : from.Snapshot()) {
        sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, value.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(handle);
    return StoreBytes(db);
}

void BM_RunAutoplayed(benchmark::State& state) {
    RealLooks looks;
    autoplay::AutoplayConfig config;
    config.seed = 2027;
    autoplay::Autoplayer player(config);
    player.PlayRun();  // loads the content, untimed
    const autoplay::RunTotals before = player.runTotals();
    const double heapStart = bench_support::HeapInUse();
    bench_support::PeakRss peak;
    for (auto _ : state) benchmark::DoNotOptimize(player.PlayRun());
    const autoplay::RunTotals& after = player.runTotals();
    auto perRun = [](double v) {
        return benchmark::Counter(v, benchmark::Counter::kAvgIterations);
    };
    state.counters["frames"] = perRun(static_cast<double>(after.frames - before.frames));
    state.counters["battles"] = perRun(static_cast<double>(after.battles - before.battles));
    state.counters["victories"] = static_cast<double>(after.victories - before.victories);
    state.counters["faults"] = static_cast<double>(player.faults().size());
    state.counters["heap_growth_per_run"] = perRun(bench_support::HeapInUse() - heapStart);
    state.counters["peak_rss_rise_bytes"] = peak.RiseBytes();
    state.SetItemsProcessed(after.frames - before.frames);  // frames per second
}
BENCHMARK(BM_RunAutoplayed)->Iterations(5)->Unit(benchmark::kMillisecond);

// The heap after the second run and after the twentieth, with the pictures the
// library holds: what a long session keeps beyond what one run needs.
void BM_HeapAtRun2AndRun20(benchmark::State& state) {
    RealLooks looks;
    auto& sprites = engine::SpriteLibrary::Instance();
    for (auto _ : state) {
        autoplay::AutoplayConfig config;
        config.seed = 2027;
        autoplay::Autoplayer player(config);
        double heap2 = 0;
        int textures2 = 0;
        for (int run = 1; run <= 20; ++run) {
            benchmark::DoNotOptimize(player.PlayRun());
            if (run == 2) {
                heap2 = bench_support::HeapInUse();
                textures2 = sprites.TextureCount();
            }
        }
        const double heap20 = bench_support::HeapInUse();
        state.counters["heap_run2"] = heap2;
        state.counters["heap_run20"] = heap20;
        state.counters["heap_run20_over_run2"] = heap20 / heap2;
        state.counters["textures_run2"] = textures2;
        state.counters["textures_run20"] = sprites.TextureCount();
    }
}
BENCHMARK(BM_HeapAtRun2AndRun20)->Iterations(1)->Unit(benchmark::kSecond);

// The store after 100 whole runs on one save folder, and the bare file of its rows.
void BM_StoreAfterHundredRuns(benchmark::State& state) {
    constexpr int kRuns = 100;
    RealLooks looks;
    for (auto _ : state) {
        TempFolder folder("run_bench", "store");
        {
            autoplay::AutoplayConfig config;
            config.seed = 1;
            config.saveDir = folder.path();
            autoplay::Autoplayer player(config);
            for (int i = 0; i < kRuns; ++i) player.PlayRun();
            state.counters["victories"] = player.runTotals().victories;
            state.counters["faults"] = static_cast<double>(player.faults().size());
        }
        const fs::path db = folder.path() / "save.db";
        engine::SaveStore store(db);
        state.counters["rows"] = static_cast<double>(store.Snapshot().size());
        state.counters["store_bytes"] = StoreBytes(db);
        state.counters["bare_bytes"] = BareBytes(folder.path() / "bare.db", store);
    }
}
BENCHMARK(BM_StoreAfterHundredRuns)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
