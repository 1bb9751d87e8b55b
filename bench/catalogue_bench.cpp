/*
 * Times the catalogue's start-up load under three cache policies that share one loop, so the cases
 * differ only in when the asset cache is cleared.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/catalogue.h"
#include "engine/asset_catalogue.h"
#include "engine/time.h"

namespace {

// With six labels, one iteration clears the cache zero, one or six times, in this order.
enum class Cache { KeptAcrossIterations, ClearedPerIteration, ClearedPerLabel };

std::vector<engine::AssetRecord> Load(const std::string& label, Cache cache) {
    auto& catalogue = engine::AssetCatalogue::Instance();
    if (cache == Cache::ClearedPerLabel) catalogue.ClearCache();
    auto load = catalogue.LoadByLabel(label);
    // The frame begins after the request and before the records are read; they are returned by
    // value, so they outlive the load handle.
    engine::Time::BeginFrame(0);
    return load->Records();
}

// The start-up work: six labels of the shipped data set loaded, parsed and sorted.
void LoadParseSort(benchmark::State& state, Cache cache) {
    auto& catalogue = engine::AssetCatalogue::Instance();
    catalogue.SetRoot(DICESQUAD_CONTENT_DIR);
    for (auto _ : state) {
        if (cache == Cache::ClearedPerIteration) catalogue.ClearCache();
        // Built anew each iteration, so records don't pile up between iterations.
        Catalogue lists;
        for (const char* label : kCatalogueLabels) lists.Store(label, Load(label, cache));
        lists.SortAll();
        benchmark::DoNotOptimize(lists.CardDataList.data());
        benchmark::DoNotOptimize(lists.EnemyDataList.data());
    }
}

void BM_CatalogueStartupCold(benchmark::State& state) {
    LoadParseSort(state, Cache::ClearedPerIteration);
}
// Nothing is cleared here, so the first iteration may still have to fill the cache.
void BM_CatalogueStartupWarm(benchmark::State& state) {
    LoadParseSort(state, Cache::KeptAcrossIterations);
}
// What the cache saves: every label re-reading the folder.
void BM_CatalogueStartupUncached(benchmark::State& state) {
    LoadParseSort(state, Cache::ClearedPerLabel);
}

BENCHMARK(BM_CatalogueStartupCold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CatalogueStartupWarm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CatalogueStartupUncached)->Unit(benchmark::kMicrosecond);

}  // namespace
