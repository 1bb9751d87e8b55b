// The spare cards scroll: with more cards than the area shows, every one is
// brought into view by the wheel and then takes the pointer, at 16:9 and 4:3;
// the bar and a drag on the free space between cards move the rows too, and
// the screen stays clean while scrolled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/const_keys.h"
#include "core/game_instance.h"
#include "engine/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "battle/ingame_canvas.h"
#include "run/map_canvas.h"
#include "screens/screen_fixture.h"
#include "support/inventory_kit.h"
#include "support/object_lookup.h"
#include "ui/card_grid.h"

namespace {

using namespace inventory_kit;
using engine::Rect;
using testing_support::Centre;
using testing_support::Child;

class InventoryScroll : public ScreenFixture {
protected:
    void SaveSpareCards(int n) {
        engine::StringList ids;
        for (const auto& card : GameInstance::Instance->CardDataList)
            if (static_cast<int>(ids.size()) < n) ids.push_back(card->cardId);
        ASSERT_EQ(static_cast<int>(ids.size()), n);
        store().Save(ConstKeys::INVENTORY, ids);
    }
    void OpenWithSpareCards(int n) {
        OpenInventory();
        SaveSpareCards(n);
        MapCanvas::Instance->ShowInventory();
        RunFor(0.2f);
    }
    // The handle pulled to the foot of its track.
    void PullBarDown() {
        engine::GameObject& bar = *Child(*Inv().inventoryObj, "SpareScrollBar");
        const Rect track = RectOf(bar);
        Drag(Centre(*Child(bar, "Handle")), {track.x + track.w / 2, track.y - 20}, 12);
        RunFrames(1);
    }
    static Rect RectOf(engine::GameObject& g) {
        return engine::RectTransform::Of(g).GetScreenRect();
    }
    static bool Inside(const Rect& r, const Rect& area) {
        return r.x >= area.x - 0.5f && r.y >= area.y - 0.5f && r.x + r.w <= area.x + area.w + 0.5f &&
               r.y + r.h <= area.y + area.h + 0.5f;
    }
    CardGrid& Grid() { return *Spare().gameObject().GetComponent<CardGrid>(); }
    // The card the pointer finds at the middle of `card`, if it is that one.
    static bool TakesThePointer(UICard& card) {
        std::vector<engine::GameObject*> hits;
        engine::EventSystem::Instance().RaycastAll(Centre(card.gameObject()), hits);
        for (engine::GameObject* g = hits.empty() ? nullptr : hits.front(); g;
             g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
            if (g == &card.gameObject()) return true;
        return false;
    }
};

TEST_F(InventoryScroll, EverySpareCardIsReachedByTheWheelAtEveryWindowSize) {
    struct Case {
        int w, h, cards;
    };
    for (const Case& c : {Case{1280, 720, 12}, Case{1280, 720, 40}, Case{1024, 768, 12},
                          Case{1024, 768, 40}}) {
        const std::string where =
            std::to_string(c.w) + "x" + std::to_string(c.h) + ", " + std::to_string(c.cards) + ": ";
        SCOPED_TRACE(where);
        Prepare(c.w, c.h, "en");
        OpenWithSpareCards(c.cards);
        const Rect area = RectOf(Spare().gameObject());
        engine::GameObject& bar = *Child(*Inv().inventoryObj, "SpareScrollBar");
        // More cards than the area holds: there is a way down, and its bar.
        ASSERT_GT(Grid().ScrollRange(), 0);
        EXPECT_TRUE(bar.activeInHierarchy());
        for (int i = 0; i < c.cards; ++i) {
            UICard* card = CardIn(Spare(), i);
            ASSERT_NE(card, nullptr) << i;
            for (int turns = 0; turns < 100 && !Inside(RectOf(card->gameObject()), area); ++turns) {
                const Rect r = RectOf(card->gameObject());
                Scroll(Centre(Spare().gameObject()), r.y + r.h > area.y + area.h ? 1.0f : -1.0f);
            }
            EXPECT_TRUE(Inside(RectOf(card->gameObject()), area)) << "card " << i;
            EXPECT_TRUE(TakesThePointer(*card)) << "card " << i;
        }
        // The pointer off the cards: a card under it grows over its neighbours.
        Hover(Centre(*Child(*Inv().inventoryObj, "SpareCaption")));
        RunFrames(2);
        const std::string faults = Faults(where);
        EXPECT_TRUE(faults.empty()) << faults;
    }
}

TEST_F(InventoryScroll, TheBarAndADragOnTheFreeSpaceMoveTheRows) {
    Prepare(1280, 720, "en");
    OpenWithSpareCards(12);
    const float range = Grid().ScrollRange();
    ASSERT_GT(range, 0);
    EXPECT_EQ(Grid().scroll, 0);
    // The bar's handle pulled to the bottom of its track shows the last row.
    PullBarDown();
    EXPECT_NEAR(Grid().scroll, range, 0.5f);
    UICard& last = *CardIn(Spare(), 11);
    EXPECT_TRUE(Inside(RectOf(last.gameObject()), RectOf(Spare().gameObject())));

    // Pulled down in the gap between two cards, the rows come down with the pointer.
    const Rect a = RectOf(CardIn(Spare(), 10)->gameObject());
    const Rect b = RectOf(CardIn(Spare(), 11)->gameObject());
    ASSERT_NEAR(a.y, b.y, 0.5f) << "two cards of one row";
    const engine::Vec2 gap{(a.x + a.w + b.x) / 2, a.y + a.h / 2};
    Drag(gap, gap + engine::Vec2{0, -80}, 10);
    RunFrames(1);
    EXPECT_LT(Grid().scroll, range - 20);
    EXPECT_GT(Grid().scroll, 0);
    EXPECT_EQ(CardIn(Spare(), 10)->transform().parent(), &Spare().transform());
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Dropped object is not a card"), 0);

    // A few cards that all show (the map opened anew): no bar, nothing to scroll.
    OpenWithSpareCards(2);
    EXPECT_EQ(Grid().ScrollRange(), 0);
    EXPECT_FALSE(Child(*Inv().inventoryObj, "SpareScrollBar")->activeInHierarchy());
}

// Read-only in battle, the screen lets the pointer through to the battle but
// its bar still scrolls the spare cards.
TEST_F(InventoryScroll, InBattleTheBarStillScrollsTheReadOnlyCards) {
    Prepare(1280, 720, "en");
    inventory_kit::SaveMidRun(store());
    OpenBattle();
    SaveSpareCards(12);
    engine::FindObjectOfType<IngameCanvas>()->InventoryButton();
    RunFor(0.2f);
    ASSERT_TRUE(Inv().inventoryObj->activeSelf());
    ASSERT_FALSE(Inv().inventoryInteractable->blocksRaycasts);
    ASSERT_GT(Grid().ScrollRange(), 0);
    PullBarDown();
    EXPECT_NEAR(Grid().scroll, Grid().ScrollRange(), 0.5f);
    EXPECT_EQ(store().LoadStringList(ConstKeys::INVENTORY, {}).size(), 12u) << "nothing moved";
}

}  // namespace
