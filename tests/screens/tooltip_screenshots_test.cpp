// Pictures of the tooltips and the info panel for the docs, written only when
// DICESQUAD_SCREENSHOT_DIR names a folder; every run still brings each up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/sdl/screenshot.h"
#include "screens/screen_fixture.h"
#include "screens/tooltip_views.h"

namespace {

// Brings up each tooltip view at a wide and a 4:3 window, in English, and hands the result to
// ShotForDocs. A Shot carries the function that opens its view, so one test body serves them all;
// the fixture passes itself to that function after Prepare has set the window.
struct Shot {
    const char* file;
    int w, h;
    void (*open)(ScreenFixture&);
};

class TooltipScreenshots : public ScreenFixture, public testing::WithParamInterface<Shot> {};

TEST_P(TooltipScreenshots, ComeUpAsPictured) {
    const Shot& shot = GetParam();
    Prepare(shot.w, shot.h, "en");
    shot.open(*this);
    // A fatal assertion inside the opener returns only from the opener, so without this check the
    // test would go on to picture a view that failed to open.
    if (HasFatalFailure()) return;
    ShotForDocs(shot.file);
}

INSTANTIATE_TEST_SUITE_P(
    Docs, TooltipScreenshots,
    testing::Values(Shot{"tooltip_intent.png", 1280, 720, tooltip_views::OverIntent},
                    Shot{"tooltip_intent_4x3.png", 1024, 768, tooltip_views::OverIntent},
                    Shot{"tooltip_enhancer.png", 1280, 720, tooltip_views::OverEnhancer},
                    Shot{"tooltip_enhancer_4x3.png", 1024, 768, tooltip_views::OverEnhancer},
                    Shot{"info_panel.png", 1280, 720, tooltip_views::InfoPanel},
                    Shot{"info_panel_4x3.png", 1024, 768, tooltip_views::InfoPanel}),
    [](const testing::TestParamInfo<Shot>& info) {
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

}  // namespace
