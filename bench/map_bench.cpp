// The run map: a new map generated and saved, and the "Map" scene opened from
// a saved map. Each stands beside a bare program doing the same visible work:
// the same layer rules on std::mt19937 written as one JSON row into plain
// SQLite (WAL, synchronous=FULL), and that row read back and parsed into
// plain node and line records.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "bench/memory_meter.h"
#include "bench/temp_folder.h"
#include "core/const_keys.h"
#include "core/game_instance.h"
#include "core/level_manager.h"
#include "engine/random.h"
#include "engine/save_store.h"
#include "engine/scene_manager.h"
#include "engine/world.h"
#include "run/map_layout.h"
#include "run/map_save_data.h"
#include "run/title_manager.h"
#include "tools/headless_game/headless_game.h"

namespace {

namespace fs = std::filesystem;

// The game's rules and its store: a new map, saved as the record.
void BM_MapGenerateAndSave(benchmark::State& state) {
    TempFolder folder("map_bench", "game");
    engine::SaveStore store(folder.path() / "save.db");
    engine::Random::Seed(7);
    int nodes = 0;
    for (auto _ : state) {
        MapLayout map = map_rules::GenerateMap();
        nodes += map.NodeCount();
        store.SaveJson(ConstKeys::MAP_SAVE_DATA, MapSaveData::Of(map).ToJson());
    }
    state.counters["nodes_per_map"] =
        static_cast<double>(nodes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MapGenerateAndSave)->Unit(benchmark::kMicrosecond);

// The rules alone, without the save: what generation costs by itself.
void BM_MapGenerateOnly(benchmark::State& state) {
    engine::Random::Seed(7);
    for (auto _ : state) benchmark::DoNotOptimize(map_rules::GenerateMap());
}
BENCHMARK(BM_MapGenerateOnly)->Unit(benchmark::kMicrosecond);

struct BareNode {
    int kind;
    float x, y;
    std::vector<int> links;
};
using BareMap = std::vector<std::vector<BareNode>>;

// The same layer table, links by distance and missing links, written plainly.
BareMap BareGenerate(std::mt19937& rng) {
    auto range = [&rng](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi - 1)(rng);
    };
    auto value = [&rng] { return std::uniform_real_distribution<float>(0, 1)(rng); };
    BareMap map(10);
    int target = range(2, 4), treasures = 0;
    for (int j = 0; j < 10; ++j) {
        int count = j == 0 || j == 9 ? 1 : range(2, 5);
        for (int i = 0; i < count; ++i) {
            int kind = 1;
            if (j == 9)
                kind = 6;
            else if (j == 8)
                kind = 4;
            else if (j == 0)
                kind = 0;
            else if (i == 0)
                kind = j <= 4 ? 1 : 2;
            else if (i == 1 && (j == 3 || j == 5 || j == 7))
                kind = 3;
            else if (j >= 4 && j <= 7 && treasures < target && (value() < 0.5f || i == count - 1)) {
                kind = 5;
                ++treasures;
            }
            map[static_cast<size_t>(j)].push_back(
                {kind,
                 3.0f * static_cast<float>(j),
                 static_cast<float>(count - 1) - 2.0f * static_cast<float>(i),
                 {}});
        }
    }
    for (size_t l = 0; l + 1 < map.size(); ++l) {
        float r = 1 + value();
        for (auto& a : map[l])
            for (size_t b = 0; b < map[l + 1].size(); ++b)
                if (std::fabs(a.y - map[l + 1][b].y) <= r) a.links.push_back(static_cast<int>(b));
    }
    for (size_t l = 1; l < map.size(); ++l)
        for (size_t b = 0; b < map[l].size(); ++b) {
            bool in = false;
            for (auto& a : map[l - 1])
                for (int x : a.links) in = in || x == static_cast<int>(b);
            if (!in) map[l - 1][0].links.push_back(static_cast<int>(b));
        }
    for (size_t l = 0; l + 1 < map.size(); ++l)
        for (auto& a : map[l])
            if (a.links.empty()) a.links.push_back(0);
    return map;
}

class BareDb {
public:
    explicit BareDb(const fs::path& file) {
        sqlite3_open(file.c_str(), &db_);
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        sqlite3_exec(db_,
                     "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, type TEXT, value BLOB)",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO kv VALUES('MapSaveData', 'json', ?1)", -1,
                           &put_, nullptr);
        sqlite3_prepare_v2(db_, "SELECT value FROM kv WHERE key='MapSaveData'", -1, &get_, nullptr);
    }
    ~BareDb() {
        sqlite3_finalize(put_);
        sqlite3_finalize(get_);
        sqlite3_close(db_);
    }
    void Put(const std::string& text) {
        sqlite3_bind_text(put_, 1, text.c_str(), static_cast<int>(text.size()), SQLITE_STATIC);
        sqlite3_step(put_);
        sqlite3_reset(put_);
    }
    std::string Get() {
        std::string out;
        if (sqlite3_step(get_) == SQLITE_ROW)
            out.assign(static_cast<const char*>(sqlite3_column_blob(get_, 0)),
                       static_cast<size_t>(sqlite3_column_bytes(get_, 0)));
        sqlite3_reset(get_);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
};

nlohmann::json BareJson(const BareMap& map) {
    nlohmann::json layers = nlohmann::json::array();
    for (size_t l = 0; l < map.size(); ++l) {
        nlohmann::json nodes = nlohmann::json::array();
        for (size_t i = 0; i < map[l].size(); ++i)
            nodes.push_back({{"nodeType", map[l][i].kind},
                             {"position", {map[l][i].x, map[l][i].y, 0.0}},
                             {"layerIndex", l},
                             {"nodeIndex", i}});
        layers.push_back({{"nodes", nodes}});
    }
    return {{"layers", layers}, {"currentLayerIndex", 0}, {"currentNodeIndex", 0}};
}

void BM_BareMapGenerateAndSave(benchmark::State& state) {
    TempFolder folder("map_bench", "bare");
    BareDb db(folder.path() / "save.db");
    std::mt19937 rng(7);
    for (auto _ : state) db.Put(BareJson(BareGenerate(rng)).dump());
}
BENCHMARK(BM_BareMapGenerateAndSave)->Unit(benchmark::kMicrosecond);

// The "Map" scene opened from a saved map, as after a battle: the record read
// and checked, every node and line made, the squad placed, the screen built,
// until the scene's first frame has run.
void BM_MapSceneLoadFromStore(benchmark::State& state) {
    TempFolder folder("map_bench", "scene");
    headless_game::HeadlessGame game(2027, folder.path());
    engine::SaveStore& store = engine::SaveStore::Default();
    store.Save(ConstKeys::CURRENT_BATTLE_STATUS, true);
    if (!game.Open("Map")) {
        state.SkipWithError("the map never opened");
        return;
    }
    const double heapBefore = bench_support::HeapInUse();
    for (auto _ : state)
        if (!game.Reload("Map")) state.SkipWithError("the map did not reload");
    state.counters["objects"] = static_cast<double>(engine::World::Instance().ObjectCount());
    state.counters["heap_growth_per_load"] =
        (bench_support::HeapInUse() - heapBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MapSceneLoadFromStore)->Unit(benchmark::kMicrosecond);

// From the title's Continue to the first map frame that takes a click: the
// loader covers the screen, builds the map from its saved record behind the
// progress bar and uncovers it. The frames run as fast as the machine allows;
// `frames` is how many a player waits through at 60 Hz. The title is opened
// again between loads, untimed. The bare side is BM_BareMapLoadFromStore: a
// fade a bare program draws costs it nothing but the frames themselves.
void BM_MapSceneFromContinue(benchmark::State& state) {
    TempFolder folder("map_bench", "continue");
    headless_game::HeadlessGame game(2027, folder.path());
    engine::SaveStore::Default().Save(ConstKeys::RUN_STARTED, true);
    if (!game.Open("Map")) return state.SkipWithError("the map never opened");  // saves the map
    auto& scenes = engine::SceneManager::Instance();
    auto settled = [&](const char* scene) {
        for (int i = 0; i < 600; ++i) {
            if (scenes.ActiveSceneName() == scene && !LevelManager::Instance->IsLoading() &&
                !GameInstance::Instance->loadingScreen->activeInHierarchy())
                return i;
            game.RunFrames(1);
        }
        return -1;
    };
    double frames = 0;
    const double heapBefore = bench_support::HeapInUse();
    bench_support::PeakRss peak;
    for (auto _ : state) {
        state.PauseTiming();
        const bool titleUp = game.Reload("Title") && settled("Title") >= 0;
        auto* title = engine::FindObjectOfType<TitleManager>();
        state.ResumeTiming();
        if (!titleUp || !title) return state.SkipWithError("the title never settled");
        title->ContinueButton();
        const int n = settled("Map");
        if (n < 0) return state.SkipWithError("the map never took a click");
        frames += n;
    }
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
    state.counters["heap_growth_per_load"] =
        (bench_support::HeapInUse() - heapBefore) / static_cast<double>(state.iterations());
    state.counters["peak_rss_rise_bytes"] = peak.RiseBytes();
}
BENCHMARK(BM_MapSceneFromContinue)->Unit(benchmark::kMillisecond);

// The bare side: the row read, parsed into node records, links recomputed and
// one line record per link made.
void BM_BareMapLoadFromStore(benchmark::State& state) {
    TempFolder folder("map_bench", "bareload");
    BareDb db(folder.path() / "save.db");
    std::mt19937 rng(7);
    db.Put(BareJson(BareGenerate(rng)).dump());
    struct Line {
        float x0, y0, x1, y1;
    };
    for (auto _ : state) {
        nlohmann::json j = nlohmann::json::parse(db.Get());
        BareMap map;
        for (auto& l : j["layers"]) {
            map.emplace_back();
            for (auto& n : l["nodes"])
                map.back().push_back({n["nodeType"].get<int>(),
                                      n["position"][0].get<float>(),
                                      n["position"][1].get<float>(),
                                      {}});
        }
        std::vector<Line> lines;
        for (size_t l = 0; l + 1 < map.size(); ++l)
            for (auto& a : map[l])
                for (auto& b : map[l + 1])
                    if (std::fabs(a.y - b.y) <= 1.5f) lines.push_back({a.x, a.y, b.x, b.y});
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_BareMapLoadFromStore)->Unit(benchmark::kMicrosecond);

}  // namespace
