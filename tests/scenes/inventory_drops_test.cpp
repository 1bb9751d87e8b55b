// The inventory's card drops on the "Map" scene, as one table: where a card
// comes from, where it is dropped and what state the lists are in; what
// every list holds afterwards, what the log says, and that the screen shows
// exactly what the store holds (no card lost, none made twice).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/const_keys.h"
#include "engine/log.h"
#include "run/map_canvas.h"
#include "scenes/map_kit.h"
#include "support/app_fixture.h"
#include "support/inventory_kit.h"

namespace {

using engine::StringList;
using namespace inventory_kit;

// These strings are the store keys of the decks and also what a card view carries in slot. The
// member numbers 0, 1 and 2 in the table stand for them in this order, and Shown maps them back by
// hand, so a change of order must be made in both places.
constexpr const char* kFencer = "alpha_fencer";
constexpr const char* kHunter = "alpha_hunter";
constexpr const char* kMage = "alpha_mage";
constexpr const char* kSpare = ConstKeys::INVENTORY;

// Where a card is picked up: a member's slot, or the spare area's i-th card.
struct From {
    int member;  // -1: the spare area
    int index;
};
// The three slot kinds all aim at Slot(toMember, toSlot). They differ in the state the test
// asserts of that slot before it drops the card.
enum class To { FreeSlot, OccupiedSlot, LockedSlot, SpareArea, Outside };

// Rows are filled by position, so the field order matters. A list that ends up empty has to be
// named in after, as in {kSpare, {}}: a list left out is expected to keep its contents. An after
// with no entries at all also means that the card must return to its old parent.
struct Drop {
    const char* what;
    From from;
    To to;
    int toMember = 0, toSlot = 0;  // for the slots
    // The lists afterwards; empty means unchanged.
    std::map<std::string, StringList> after;
    // Must be logged exactly once during the drop; null skips the check.
    const char* log;  // a line the log shows
    // The spare list before the drop, kept last so that most rows can leave it out. Strike is also
    // in the fencer's and the hunter's decks, which is what makes the refusals of a double card
    // possible.
    StringList spare = {"heavy_blow", "feint_upgraded", "strike"};
};

// Fencer: strike, Twin Blade+ (slot 2 free). Hunter: three cards. Mage: one
// card, slot 1 free, slot 2 locked. Spare: Heavy Blow, Feint+, Strike.
const std::map<std::string, StringList> kBefore = {
    {kFencer, {"strike", "twin_blade_upgraded"}},
    {kHunter, {"strike", "focus", "quick_jab"}},
    {kMage, {"poison_dart"}},
};

// A move appends to the new list, while a swap keeps the place in a deck. Twin Blade+ from {0, 1}
// onto the hunter's slot 1 gives the fencer {strike, focus} and the hunter {strike,
// twin_blade_upgraded, quick_jab}. A card swapped out to the spare area goes last there: Feint+
// for Focus leaves {heavy_blow, strike, focus}. The last card of a list cannot move away, but it
// can be swapped. The first row also seeds the second test.
const Drop kDrops[] = {
    // From a deck slot.
    {"deck card into a free slot of another member",
     {0, 0},
     To::FreeSlot,
     2,
     1,
     {{kFencer, {"twin_blade_upgraded"}}, {kMage, {"poison_dart", "strike"}}},
     "Adding card to slot"},
    {"deck card into a free slot of its own member",
     {0, 0},
     To::FreeSlot,
     0,
     2,
     {{kFencer, {"twin_blade_upgraded", "strike"}}},
     "Adding card to slot"},
    {"upgraded deck card into a free slot",
     {0, 1},
     To::FreeSlot,
     2,
     1,
     {{kFencer, {"strike"}}, {kMage, {"poison_dart", "twin_blade_upgraded"}}},
     "alpha_mage twin_blade_upgraded"},
    {"last deck card into a free slot",
     {2, 0},
     To::FreeSlot,
     0,
     2,
     {},
     "No cards to remove from the slot"},
    {"deck card onto a card of a member holding it already",
     {0, 0},
     To::OccupiedSlot,
     1,
     1,
     {},
     "Card already in alpha_hunter: strike stays where it was"},
    {"deck card onto a card whose entry its own member holds",
     {1, 1},
     To::OccupiedSlot,
     0,
     0,
     {},
     "Card already in alpha_hunter: strike stays where it was"},
    {"upgraded deck card swapped with another member's card",
     {0, 1},
     To::OccupiedSlot,
     1,
     1,
     {{kFencer, {"strike", "focus"}}, {kHunter, {"strike", "twin_blade_upgraded", "quick_jab"}}},
     "Slot is not empty"},
    {"last deck card swapped",
     {2, 0},
     To::OccupiedSlot,
     0,
     0,
     {{kFencer, {"poison_dart", "twin_blade_upgraded"}}, {kMage, {"strike"}}},
     "Slot is not empty"},
    {"two cards of one deck change places",
     {1, 0},
     To::OccupiedSlot,
     1,
     2,
     {{kHunter, {"quick_jab", "focus", "strike"}}},
     "Slot is not empty"},
    {"deck card onto a locked slot", {0, 0}, To::LockedSlot, 2, 2, {}, "Slot is locked"},
    {"upgraded deck card to the spare area",
     {0, 1},
     To::SpareArea,
     0,
     0,
     {{kFencer, {"strike"}},
      {kSpare, {"heavy_blow", "feint_upgraded", "strike", "twin_blade_upgraded"}}},
     "Inventory twin_blade_upgraded"},
    {"deck card to spare cards holding it already",
     {0, 0},
     To::SpareArea,
     0,
     0,
     {},
     "Card already in Inventory: strike stays where it was"},
    {"last deck card to the spare area",
     {2, 0},
     To::SpareArea,
     0,
     0,
     {},
     "No cards to remove from the slot"},
    {"deck card dropped outside", {0, 0}, To::Outside, 0, 0, {}, nullptr},
    // From the spare area.
    {"spare card into a free slot",
     {-1, 0},
     To::FreeSlot,
     0,
     2,
     {{kFencer, {"strike", "twin_blade_upgraded", "heavy_blow"}},
      {kSpare, {"feint_upgraded", "strike"}}},
     "Removing card from inventory"},
    {"upgraded spare card into a free slot",
     {-1, 1},
     To::FreeSlot,
     2,
     1,
     {{kMage, {"poison_dart", "feint_upgraded"}}, {kSpare, {"heavy_blow", "strike"}}},
     "alpha_mage feint_upgraded"},
    {"last spare card into a free slot",
     {-1, 0},
     To::FreeSlot,
     2,
     1,
     {{kMage, {"poison_dart", "heavy_blow"}}, {kSpare, {}}},
     "Adding card to slot",
     {"heavy_blow"}},
    {"spare card into a free slot of a member holding it",
     {-1, 2},
     To::FreeSlot,
     0,
     2,
     {},
     "Card already in alpha_fencer: strike stays where it was"},
    {"upgraded spare card swapped with a deck card",
     {-1, 1},
     To::OccupiedSlot,
     1,
     1,
     {{kHunter, {"strike", "feint_upgraded", "quick_jab"}},
      {kSpare, {"heavy_blow", "strike", "focus"}}},
     "Slot is not empty"},
    {"spare card onto a card of a member holding it",
     {-1, 2},
     To::OccupiedSlot,
     1,
     1,
     {},
     "Card already in alpha_hunter: strike stays where it was"},
    {"deck card swapped into spare cards holding the occupant",
     {-1, 0},
     To::OccupiedSlot,
     0,
     0,
     {},
     "Card already in Inventory: strike stays where it was"},
    {"spare card onto a locked slot", {-1, 0}, To::LockedSlot, 2, 2, {}, "Slot is locked"},
    {"spare card back on the spare area goes last",
     {-1, 0},
     To::SpareArea,
     0,
     0,
     {{kSpare, {"feint_upgraded", "strike", "heavy_blow"}}},
     "Inventory heavy_blow"},
    {"last spare card back on the spare area",
     {-1, 0},
     To::SpareArea,
     0,
     0,
     {},
     "No cards to remove from the slot",
     {"heavy_blow"}},
    {"spare card dropped outside", {-1, 1}, To::Outside, 0, 0, {}, nullptr},
};

class InventoryDrops : public testing_support::AppFixture {
protected:
    // The scene is opened once per test, after the save it reads, and the rows of the table then
    // share it.
    void SetUp() override {
        AppFixture::SetUp();
        SaveMidRun(store());
        OpenGameScene("Map");
        RunFor(0.5f);
    }

    // Rewrites the lists and the lock flags before a row, so that no row depends on what the one
    // before it left behind.
    void Seed(const Drop& d) {
        for (const auto& [key, list] : kBefore) store().Save(key, list);
        store().Save(kSpare, d.spare);
        // Three open slots per member by default, so a lock can come only from a saved flag.
        store().Save(ConstKeys::DEFAULT_UNLOCKED_SLOT, 3);
        for (const char* m : {kFencer, kHunter, kMage})
            for (int i = 0; i < 3; ++i) store().DeleteKey(m + std::to_string(i));
        // Locks the mage's slot 2. It has to follow the deletion above, which would remove this
        // flag again.
        store().Save("alpha_mage2", true);
        // Makes the open scene show the lists just saved.
        MapCanvas::Instance->ShowInventory();
        RunFrames(1);
    }

    // For a deck the index counts slots, for the spare area it counts cards.
    UICard& Pick(From f) {
        UICard* card = f.member < 0 ? CardIn(Spare(), f.index) : CardIn(Slot(f.member, f.index));
        EXPECT_NE(card, nullptr);
        return *card;
    }

    // The drag as the event system delivers it: lifted, dropped, let go.
    void DropOn(UICard& card, InventorySlot* target) {
        // The handlers are called directly, without a raycast, so the drop reaches the chosen
        // target whatever lies over it. With a null target no OnDrop comes between lift and
        // release, which is a drop outside.
        engine::PointerEventData e;
        e.pointerDrag = &card.gameObject();
        e.dragging = true;
        card.OnBeginDrag(e);
        if (target) target->OnDrop(e);
        card.OnEndDrag(e);
        RunFrames(1);
    }

    // Entries of the card views on screen for one list: the spare area's in
    // the order it lays them out (its list's order), a deck's in any order.
    StringList Shown(const std::string& list) {
        StringList shown;
        auto add = [&](engine::GameObject& holder) {
            for (int i = 0; UICard* c = CardIn(holder, i); ++i) {
                // The view's own idea of its list has to agree with the place it hangs in; a move
                // that changed just one of the two shows up here.
                EXPECT_EQ(c->slot, list) << c->cardData->cardId << " shows in the wrong place";
                // The entry carries the upgrade: a "twin_blade" card that is upgraded reads as
                // "twin_blade_upgraded", the form the store uses.
                shown.push_back(InventorySlot::EntryOf(*c));
            }
        };
        if (list == kSpare) {
            add(*Inv().inventoryParent);
        } else {
            const int m = list == kFencer ? 0 : list == kHunter ? 1 : 2;
            for (const auto& slot : MemberSlots(m)) add(*slot);
        }
        // The test sorts its expected deck in the same way before comparing.
        if (list != kSpare) std::sort(shown.begin(), shown.end());
        return shown;
    }
};

TEST_F(InventoryDrops, EachDropLeavesTheListsAsTheTableSaysAndTheScreenAsTheStore) {
    for (const Drop& d : kDrops) {
        SCOPED_TRACE(d.what);
        Seed(d);
        // Built in layers: the standard decks, then the row's spare cards, then the lists the row
        // changes. The order matters, since after may replace the spare list too.
        std::map<std::string, StringList> expected = kBefore;
        expected[kSpare] = d.spare;
        for (const auto& [key, list] : d.after) expected[key] = list;
        UICard& card = Pick(d.from);
        InventorySlot* target = nullptr;
        switch (d.to) {
            case To::FreeSlot:
            case To::OccupiedSlot:
            case To::LockedSlot:
                target = &Slot(d.toMember, d.toSlot);
                // These two checks keep the table honest: a row must find its slot in the state it
                // names. A locked slot has to be empty as well, because HasCard may be true for
                // OccupiedSlot alone.
                ASSERT_EQ(target->isLocked, d.to == To::LockedSlot);
                ASSERT_EQ(target->HasCard(), d.to == To::OccupiedSlot);
                break;
            case To::SpareArea:
                target = &Spare();
                break;
            case To::Outside:
                break;
        }
        // Noted before the drag, which may take the card out of its parent.
        engine::GameObject* home =
            card.transform().parent() ? &card.transform().parent()->gameObject() : nullptr;
        // Drops what seeding and reopening logged, so the count below covers this drop alone.
        log.Clear();
        DropOn(card, target);

        // Runs over the three decks and the spare area, not just the lists the row names, so a
        // card that turns up in an unrelated list is caught. The store is compared in exact order,
        // a deck on screen without regard to order.
        for (const auto& [key, list] : expected) {
            EXPECT_EQ(store().LoadStringList(key, {}), list) << key;
            StringList sorted = list;
            if (key != kSpare) std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(Shown(key), sorted) << key << " on screen";
        }
        if (d.log) {
            EXPECT_EQ(log.Count(engine::LogLevel::Info, d.log), 1) << d.log;
        }
        // A refused or missed drop puts the card back where it was.
        if (d.after.empty()) {
            EXPECT_EQ(
                card.transform().parent() ? &card.transform().parent()->gameObject() : nullptr,
                home);
        } else if (target) {
            // The dragged view itself has to hang in the target.
            EXPECT_EQ(&card.transform().parent()->gameObject(), &target->gameObject());
        }
        EXPECT_FALSE(card.IsDragging());
    }
}

// The upgraded form goes with the card: the same view, shown upgraded, in its new list.
TEST_F(InventoryDrops, AnUpgradedCardStaysUpgradedWhereverItGoes) {
    // Any row with the default spare cards would do; none of its drop is used. Pick({0, 1}) then
    // finds Twin Blade+.
    Seed(kDrops[0]);
    UICard& card = Pick({0, 1});
    ASSERT_TRUE(card.upgraded);
    DropOn(card, &Spare());
    DropOn(card, &Slot(2, 1));
    EXPECT_EQ(store().LoadStringList(kMage, {}),
              (StringList{"poison_dart", "twin_blade_upgraded"}));
    // Reopened, it is still the upgraded card.
    MapCanvas::Instance->ShowInventory();
    RunFrames(1);
    // Looked up again instead of reusing card, so the check is on the view that the reopened
    // screen shows.
    UICard* again = CardIn(Slot(2, 1));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->upgraded);
    // The id has no suffix; the upgrade lives in the flag beside it.
    EXPECT_EQ(again->cardData->cardId, "twin_blade");
}

}  // namespace
