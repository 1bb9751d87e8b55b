// Pictures of the inventory screen for the docs, written only when
// DICESQUAD_SCREENSHOT_DIR names a folder; every run still checks that the
// screen comes up as pictured.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/sdl/screenshot.h"
#include "run/item_draggable.h"
#include "screens/screen_fixture.h"
#include "support/inventory_kit.h"
#include "support/object_lookup.h"

namespace {

using namespace inventory_kit;

struct Shot {
    const char* file;
    int w, h;
    const char* language;
    bool smithOverCard;  // a smith token held over a card, its upgrade previewed
};

class InventoryScreenshots : public ScreenFixture, public testing::WithParamInterface<Shot> {};

TEST_P(InventoryScreenshots, ComeUpAsPictured) {
    const Shot& shot = GetParam();
    Prepare(shot.w, shot.h, shot.language);
    OpenInventory();
    ASSERT_TRUE(Inv().inventoryObj->activeSelf());
    if (shot.smithOverCard) {
        UICard* card = CardIn(Slot(2, 0));
        ASSERT_NE(card, nullptr);
        engine::Vec2 from = testing_support::Centre(*Inv().smithObj);
        engine::Vec2 to = testing_support::Centre(card->gameObject());
        // Pressed and moved over the card; the cards passed on the way settle.
        RunFrames(QueueLift(platform, from, to, 10));
        RunFor(0.8f);
        // Off the card to the member's picture and back: the preview turns it again.
        const engine::Vec2 off{to.x - 200, to.y};
        RunFrames(QueueMove(platform, to, off, 4));
        RunFor(0.5f);
        RunFrames(QueueMove(platform, off, to, 4));
        RunFor(0.4f);
        EXPECT_TRUE(card->isUpgradedView);
    }
    ShotForDocs(shot.file);
}

INSTANTIATE_TEST_SUITE_P(Docs, InventoryScreenshots,
                         testing::Values(Shot{"inventory.png", 1280, 720, "en", false},
                                         Shot{"inventory_4x3.png", 1024, 768, "en", false},
                                         Shot{"inventory_de.png", 1280, 720, "de", false},
                                         Shot{"inventory_smith.png", 1280, 720, "en", true}),
                         [](const testing::TestParamInfo<Shot>& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
