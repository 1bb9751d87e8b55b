// Pictures of the events screen for the docs, written only when
// DICESQUAD_SCREENSHOT_DIR names a folder; every run still checks that the
// screen comes up as pictured: a choice within reach, one out of it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/const_keys.h"
#include "engine/sdl/screenshot.h"
#include "run/event_manager.h"
#include "run/map_canvas.h"
#include "scenes/event_kit.h"
#include "scenes/map_kit.h"
#include "screens/screen_fixture.h"

namespace {

struct Shot {
    const char* file;
    int w, h;
    const char* language;
};

class EventScreenshots : public ScreenFixture, public testing::WithParamInterface<Shot> {};

TEST_P(EventScreenshots, ComeUpAsPictured) {
    const Shot& shot = GetParam();
    Prepare(shot.w, shot.h, shot.language);
    map_kit::SaveFreshRun(Store());
    Store().Save(ConstKeys::COINS, 20);  // the thief's price is out of reach
    Open("Map");
    Run(0.3f);
    ASSERT_TRUE(event_kit::ShowEvent("event_chest"));
    Run(0.3f);
    auto& events = *EventManager::Instance;
    ASSERT_TRUE(events.IsOpen());
    EXPECT_TRUE(events.choiceButton1->interactable);
    EXPECT_FALSE(events.choiceButton2->interactable);
    EXPECT_TRUE(events.choiceButton3->interactable);
    EXPECT_EQ(events.eventImage->spriteName, "event_chest");
    ShotForDocs(shot.file);
}

INSTANTIATE_TEST_SUITE_P(Docs, EventScreenshots,
                         testing::Values(Shot{"event.png", 1280, 720, "en"},
                                         Shot{"event_4x3.png", 1024, 768, "en"},
                                         Shot{"event_de.png", 1280, 720, "de"}),
                         [](const testing::TestParamInfo<Shot>& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
