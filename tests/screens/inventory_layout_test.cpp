// The inventory lays itself out anew when the window changes shape while it is
// open: the spare cards beside the members on a wide window, below them on a
// tall one, all of it inside the window; and the pointer still moves the key
// and the cards where the screen is scaled down.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/rect_transform.h"
#include "screens/screen_fixture.h"
#include "support/inventory_kit.h"
#include "support/object_lookup.h"

namespace {

using namespace inventory_kit;
using testing_support::Centre;
using testing_support::Child;

class InventoryLayout : public ScreenFixture {
protected:
    static engine::Rect RectOf(const char* name) {
        return engine::RectTransform::Of(*Child(*Inv().inventoryObj, name)).GetScreenRect();
    }
};

TEST_F(InventoryLayout, FollowsTheWindowsShape) {
    Prepare(1280, 720, "en");
    OpenInventory();
    ASSERT_TRUE(Inv().inventoryObj->activeSelf());
    struct Shape {
        int w, h;
        bool stacked;
    };
    for (const Shape& s : {Shape{960, 1080, true}, Shape{2560, 1080, false},
                           Shape{1000, 1000, false}, Shape{1280, 720, false}}) {
        const std::string where = std::to_string(s.w) + "x" + std::to_string(s.h) + ": ";
        Resize(s.w, s.h);
        RunFrames(2);
        const std::string faults = Faults(where);
        EXPECT_TRUE(faults.empty()) << faults;
        const engine::Rect members = RectOf("Members"), spare = RectOf("Spare");
        if (s.stacked)
            EXPECT_LE(spare.y + spare.h, members.y) << where << "the spare cards lie below";
        else
            EXPECT_GE(spare.x, members.x + members.w) << where << "the spare cards lie beside";
    }
}

TEST_F(InventoryLayout, ThePointerStillDropsTheKeyAndACardOnATallWindow) {
    Prepare(960, 1080, "en");
    OpenInventory();
    ASSERT_TRUE(Inv().inventoryObj->activeSelf());
    InventorySlot& slot = Slot(2, 2);
    ASSERT_TRUE(slot.isLocked);
    Drag(Centre(*Inv().keyObj), Centre(slot.gameObject()), 12);
    EXPECT_FALSE(slot.isLocked);
    RunFor(0.3f);
    Drag(Centre(CardIn(Spare(), 0)->gameObject()), Centre(slot.gameObject()), 12);
    RunFrames(1);
    EXPECT_EQ(Store().LoadStringList("alpha_mage", {}),
              (engine::StringList{"poison_dart", "defend", "heavy_blow"}));
}

}  // namespace
