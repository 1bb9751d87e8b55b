// Every button of every scene, its overlays and panels included, carries the
// hover growth and the button sounds.
#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "scenes/map_kit.h"
#include "support/app_fixture.h"
#include "ui/button_hover_feedback.h"
#include "ui/ui_button_sound.h"

namespace {

class ButtonFeedbackEverywhere : public testing_support::AppFixture {};

TEST_F(ButtonFeedbackEverywhere, EveryButtonOfEveryScreenGrowsAndSounds) {
    // The run is saved before any scene opens, so the later scenes find one in the store.
    map_kit::SaveFreshRun(store());
    bool first = true;
    for (const char* scene : {"Title", "Selection", "Map", "Main"}) {
        SCOPED_TRACE(scene);
        // The game is opened once; the scenes after the first are loaded into the same running
        // app.
        if (first)
            OpenGameScene(scene);
        else
            LoadScene(scene);
        first = false;
        // The argument includes inactive objects, which brings in the buttons of closed panels and
        // overlays.
        auto buttons = engine::FindObjectsOfType<engine::Button>(true);
        // Without this, a search that found nothing would pass the loop below.
        EXPECT_GT(buttons.size(), 1u);
        for (engine::Button* b : buttons) {
            const engine::GameObject& g = b->gameObject();
            EXPECT_NE(g.GetComponent<ButtonHoverFeedback>(), nullptr) << g.name();
            EXPECT_NE(g.GetComponent<UIButtonSound>(), nullptr) << g.name();
        }
    }
}

}  // namespace
