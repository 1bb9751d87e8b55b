// Cost of one main-loop frame: empty, and with many objects updating.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "engine/application.h"
#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/headless/headless_platform.h"
#include "engine/transform_tweens.h"
#include "engine/world.h"

namespace {

// Times one Application::Frame on a headless platform, first with no objects added and then with
// one Spinner object for each unit of the benchmark argument. A Spinner advances a float on every
// update and sets up its tween in Start, so the loaded frame pays for both kinds of work. Both
// benchmarks reset the engine state before the application is built and again after it is shut
// down, which keeps one run's objects out of the next.
class Spinner : public engine::Component {
public:
    float angle = 0;

protected:
    void Start() override { Bob(); }
    void Update() override { angle += 90.0f * 0.016f; }

private:
    void Bob() {
        auto& t = transform();
        engine::TransformTweens::Move(t, t.localPosition() + engine::Vec3{0, 1, 0}, 1.0f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
};

void BM_EmptyFrame(benchmark::State& state) {
    engine::ResetEngineState();
    engine::HeadlessPlatform platform;
    engine::Application app(platform);
    for (auto _ : state) app.Frame();
    app.Shutdown();
    engine::ResetEngineState();
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameWithObjectsUpdatingAndTweening(benchmark::State& state) {
    engine::ResetEngineState();
    engine::HeadlessPlatform platform;
    engine::Application app(platform);
    // Read after the application exists, so its own heap is not charged to the objects. With an
    // argument of 1000, a rise of 500000 bytes reports 500 per object.
    size_t before = mallinfo2().uordblks;
    for (int i = 0; i < state.range(0); ++i)
        engine::GameObject::Create("obj" + std::to_string(i)).AddComponent<Spinner>();
    app.Frame();  // Starts, tweens created
    // Heap held by one object with its component and tween.
    state.counters["bytes_per_object"] =
        static_cast<double>(mallinfo2().uordblks - before) / static_cast<double>(state.range(0));
    for (auto _ : state) app.Frame();
    state.counters["objects"] = static_cast<double>(state.range(0));
    app.Shutdown();
    engine::ResetEngineState();
}
BENCHMARK(BM_FrameWithObjectsUpdatingAndTweening)->Arg(1000);

}  // namespace
