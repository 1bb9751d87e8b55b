/*
 * Measures the cost of advancing many running tweens by one 1/60 second step, with engine time and
 * tweens reset before and after.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/time.h"
#include "engine/tween.h"

namespace {

// One frame of the tween engine with 1,000 live float tweens.
void BM_TweensUpdateThousandFloats(benchmark::State& state) {
    engine::Time::Reset();
    engine::Tweens::KillAll();
    std::vector<float> values(1000);
    // The lambdas hold references into the vector, so it must not be resized while the tweens
    // live.
    for (float& v : values) {
        engine::Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1, 1)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) {
        engine::Time::BeginFrame(1.0f / 60);
        engine::Tweens::UpdateAll();
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
    // Drops the tweens before the floats they point at are destroyed.
    engine::Tweens::KillAll();
    engine::Time::Reset();
}
BENCHMARK(BM_TweensUpdateThousandFloats);

}  // namespace
