// The screen check sees what a RectMask2D lets through: a text masked away
// wholly is not on screen, one masked partly counts only with its shown part.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/rect_mask_2d.h"
#include "engine/world.h"
#include "scenes/ui_builder.h"
#include "screens/screen_inspector.h"
#include "support/app_fixture.h"

namespace {

using namespace ui_builder;

class ScreenMask : public testing_support::AppFixture {};

TEST_F(ScreenMask, OnlyWhatTheMaskShowsIsSeen) {
    {
        engine::BuildScope build;
        auto& canvas = MakeCanvas("Canvas");
        auto& viewport =
            MakeRect(canvas.transform(), "Viewport", At({0.5f, 0.5f}, {0, 0}, {600, 300}));
        viewport.AddComponent<engine::RectMask2D>();
        MakeText(viewport.transform(), "Inside", At({0.5f, 0.5f}, {0, 0}, {400, 60}), "Shown", 40,
                 {1, 1, 1, 1});
        MakeText(viewport.transform(), "Across", At({0.5f, 0.5f}, {0, -150}, {400, 60}),
                 "Half shown", 40, {1, 1, 1, 1});
        MakeText(viewport.transform(), "Below", At({0.5f, 0.5f}, {0, -900}, {400, 60}), "Hidden",
                 40, {1, 1, 1, 1});
    }
    RunFrames(1);
    const auto elements = screen_check::Inspect();
    auto find = [&](const char* name) {
        return std::find_if(elements.begin(), elements.end(),
                            [&](const screen_check::Element& e) { return e.path.ends_with(name); });
    };
    ASSERT_NE(find("Inside"), elements.end());
    ASSERT_NE(find("Across"), elements.end());
    EXPECT_EQ(find("Below"), elements.end());
    // Across shows only its upper half, the rest lies below the mask.
    const auto across = find("Across");
    const auto inside = find("Inside");
    float top = 0, bottom = 1e9f;
    for (const auto& r : across->ink) {
        bottom = std::min(bottom, r.y);
        top = std::max(top, r.y + r.h);
    }
    EXPECT_LT(top - bottom, inside->ink.front().h);
}

}  // namespace
