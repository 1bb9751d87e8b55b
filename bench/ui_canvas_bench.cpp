// A screen of 40 list rows (a vertical layout of buttons, each with an image,
// a label and an icon text) inside a faded group: the canvas's per-frame
// layout, its draw list, and a raycast through it. Texts are measured with the
// real fonts.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/render/font_metrics.h"
#include "engine/sdl/sdl_font_metrics.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/vertical_layout_group.h"

namespace {

// Sets both the number of rows built and the items counted per iteration, so the reported rates
// stay per row.
constexpr int kRows = 40;

// Builds the whole screen in its constructor, so none of the set-up is timed. The engine state is
// global: it is reset on entry to start from nothing and again on exit to leave nothing for the
// next benchmark.
struct ListScreen {
    ListScreen() {
        engine::ResetEngineState();
        engine::Screen::SetSize(1280, 720);
        engine::FontMetrics::Set(engine::SdlFontMetrics::Shared());
        canvas = &engine::GameObject::Create("Canvas").AddComponent<engine::Canvas>();
        auto& list = engine::GameObject::Create("List", &canvas->transform());
        auto& rt = list.AddComponent<engine::RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 1};
        // The height starts at 0 because the size fitter below sets it from the rows: 40 of 24
        // plus 39 gaps of 4 is 1116, taller than the 720 screen.
        rt.sizeDelta = {800, 0};
        list.AddComponent<engine::CanvasGroup>().alpha = 0.9f;
        auto& group = list.AddComponent<engine::VerticalLayoutGroup>();
        group.spacing = 4;
        group.childForceExpandHeight = false;
        list.AddComponent<engine::ContentSizeFitter>().verticalFit =
            engine::ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < kRows; ++i) {
            auto& row = engine::GameObject::Create("Row", &list.transform());
            row.AddComponent<engine::RectTransform>();
            row.AddComponent<engine::UiImage>().color = {0.2f, 0.3f, 0.5f, 1};
            row.AddComponent<engine::Button>();
            row.AddComponent<engine::LayoutElement>().preferredHeight = 24;
            auto& label = engine::GameObject::Create("Label", &row.transform());
            label.AddComponent<engine::RectTransform>().FillParent();
            auto& t = label.AddComponent<engine::Text>();
            // The tags make each label a styled text with several runs, and the row number makes
            // each string different.
            t.text =
                "Row " + std::to_string(i) + ": <b>Fire</b> deals <color=#FF4040>6</color> damage";
            t.fontSize = 20;
            t.alignment = engine::TextAnchor::MiddleLeft;
        }
        // Settles the rectangles once, since the raycast benchmark never asks for a layout itself.
        canvas->RebuildLayout();
    }
    ~ListScreen() { engine::ResetEngineState(); }
    // Borrowed from the engine's objects; not to be used after the reset in the destructor.
    engine::Canvas* canvas = nullptr;
};

void BM_UiCanvasLayout(benchmark::State& state) {
    ListScreen screen;
    for (auto _ : state) screen.canvas->RebuildLayout();
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_UiCanvasLayout);

void BM_UiCanvasDraw(benchmark::State& state) {
    ListScreen screen;
    engine::DrawList list;
    for (auto _ : state) {
        // Emptied on each pass so commands don't pile up from one frame to the next.
        list.commands.clear();
        screen.canvas->Draw(list);  // layout included
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_UiCanvasDraw);

void BM_UiCanvasRaycast(benchmark::State& state) {
    ListScreen screen;
    std::vector<engine::GameObject*> hits;
    for (auto _ : state) {
        hits.clear();
        // 640 is the middle of the 1280 width, within the centred 800-wide list, which spans 240
        // to 1040.
        screen.canvas->Raycast({640, 600}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_UiCanvasRaycast);

}  // namespace
