// The inventory screen through the pointer on the simulated clock: opened
// from the map and from the battle, cards dragged between the spare area and
// the slots, the Key dropped on a lock, the Smith token on a card with its
// preview; and the locks and item counts it shows for what the store holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "core/achievement_helper.h"
#include "core/const_keys.h"
#include "core/store_achievements.h"
#include "engine/event_system.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "run/item_draggable.h"
#include "run/map_canvas.h"
#include "scenes/map_kit.h"
#include "support/app_fixture.h"
#include "support/inventory_kit.h"
#include "support/object_lookup.h"
#include "ui/refusal_notice.h"

namespace {

using engine::StringList;
using engine::Vec2;
using testing_support::Centre;
using testing_support::Child;
using namespace inventory_kit;

// Unlike a fixture that opens its scene in SetUp, this one leaves it to the test, which first
// writes the store the screen is to show. The tests build on SaveMidRun: spare cards Heavy Blow,
// Feint, Defend; the fencer with Strike and Twin Blade+; the mage with Poison Dart and Defend;
// three Smith tokens, two keys, and slot 2 of a deck locked.
class InventoryScreen : public testing_support::AppFixture {
protected:
    // The map with the inventory opened by its button, as a player does.
    void OpenOnMap() {
        OpenGameScene("Map");
        RunFor(0.5f);
        Click(Centre(*Child(MapCanvas::Instance->gameObject(), "InventoryButton")));
        RunFrames(1);
        // A failed ASSERT leaves just this helper, not the test that called it. Callers therefore
        // ask HasFatalFailure before they go on.
        ASSERT_TRUE(Inv().inventoryObj->activeSelf());
    }
    // An absent key reads as an empty list.
    StringList List(const std::string& key) { return store().LoadStringList(key, {}); }
    // A level that opens one slot: the hunter's second starting card lies on the
    // locked slot (1, 1).
    void OpenWithACoveredLock() {
        SaveMidRun(store());
        // Set after SaveMidRun, which would otherwise overwrite it, and before the map opens.
        store().Save("alpha_hunter", engine::StringList{"strike", "focus"});
        // A saved true locks the slot, whatever the default number of open slots says.
        store().Save("alpha_hunter1", true);
        OpenOnMap();
        // Stops here if the screen did not open, since the slots below would not be there to look
        // at.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(Slot(1, 1).isLocked);
        ASSERT_NE(CardIn(Slot(1, 1)), nullptr);
    }
    // Null for a card without a parent, so that a comparison fails instead of crashing.
    engine::GameObject* Parent(UICard& c) {
        return c.transform().parent() ? &c.transform().parent()->gameObject() : nullptr;
    }
    ItemDraggable& Item(engine::GameObject& g) { return *g.GetComponent<ItemDraggable>(); }
    // The spare cards' entries in the order the screen lays them out.
    StringList SpareShown() {
        StringList shown;
        for (int i = 0; UICard* c = CardIn(Spare(), i); ++i) shown.push_back(InventorySlot::EntryOf(*c));
        return shown;
    }
    // A point of the screen over no card, slot or item.
    Vec2 Nowhere() { return Centre(*Child(*Inv().inventoryObj, "SpareCaption")); }
};

TEST_F(InventoryScreen, ASpareCardDraggedIntoAFreeSlotAndBack) {
    SaveMidRun(store());
    // Opens slot 2 of the decks, which the saved run keeps locked; the card could not land there
    // otherwise.
    store().Save(ConstKeys::DEFAULT_UNLOCKED_SLOT, 3);
    OpenOnMap();
    if (HasFatalFailure()) return;
    EXPECT_EQ(audio.Count(engine::AudioEvent::Kind::PlayOneShot, "InventoryOpen"), 1);
    EXPECT_TRUE(MapCanvas::Instance->IsOverlayOpen());

    // The pointer is kept for the whole test: the same view must travel to the slot and back.
    UICard* card = CardIn(Spare(), 0);
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->cardData->cardId, "heavy_blow");
    ASSERT_FALSE(Slot(0, 2).HasCard());
    Drag(Centre(card->gameObject()), Centre(Slot(0, 2).gameObject()), 12);
    RunFrames(1);
    EXPECT_EQ(Parent(*card), &Slot(0, 2).gameObject());
    EXPECT_EQ(card->slot, "alpha_fencer");
    // The card is appended, and the two spare cards left behind move up, so index 0 of the spare
    // area is Feint from here on.
    EXPECT_EQ(List("alpha_fencer"), (StringList{"strike", "twin_blade_upgraded", "heavy_blow"}));
    EXPECT_EQ(List(ConstKeys::INVENTORY), (StringList{"feint", "defend"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Adding card to slot"), 1);

    // And back: dropped on a spare card, the spare area takes it, last in line.
    Drag(Centre(card->gameObject()), Centre(CardIn(Spare(), 0)->gameObject()), 12);
    RunFrames(1);
    EXPECT_EQ(Parent(*card), Inv().inventoryParent.Get());
    EXPECT_EQ(List("alpha_fencer"), (StringList{"strike", "twin_blade_upgraded"}));
    EXPECT_EQ(List(ConstKeys::INVENTORY), (StringList{"feint", "defend", "heavy_blow"}));
    // Position on screen follows the list: third entry, third card.
    EXPECT_EQ(CardIn(Spare(), 2), card);

    // Dropped on nothing, it comes back to its place and nothing changes.
    Drag(Centre(card->gameObject()), Nowhere(), 12);
    RunFrames(1);
    EXPECT_EQ(Parent(*card), Inv().inventoryParent.Get());
    EXPECT_EQ(List(ConstKeys::INVENTORY), (StringList{"feint", "defend", "heavy_blow"}));

    Click(Centre(*Child(*Inv().inventoryObj, "CloseButton")));
    EXPECT_FALSE(Inv().inventoryObj->activeSelf());
    // Closing has to release the map's overlay state too, not just hide the panel.
    EXPECT_FALSE(MapCanvas::Instance->IsOverlayOpen());
}

TEST_F(InventoryScreen, TheLastKeyDroppedOnALockOpensTheSlotAndTheKeyIsGone) {
    SaveMidRun(store());
    // With a single key two things show at once: no number beside it, and no key left after use.
    store().Save(ConstKeys::UNLOCK_KEY, 1);
    OpenOnMap();
    if (HasFatalFailure()) return;
    InventorySlot& slot = Slot(2, 2);
    ASSERT_TRUE(slot.isLocked);
    ASSERT_TRUE(slot.lockedIcon->activeSelf());
    engine::GameObject& key = *Inv().keyObj;
    ASSERT_TRUE(key.activeSelf());
    EXPECT_FALSE(Inv().keyCount->gameObject().activeSelf()) << "one key: no number";
    // Taken before the drag; the token must be back at this position even though it ends up
    // hidden.
    const engine::Vec3 home = key.transform().position();

    Drag(Centre(key), Centre(slot.gameObject()), 12);
    EXPECT_FALSE(slot.isLocked);
    EXPECT_FALSE(slot.lockedIcon->activeSelf());
    EXPECT_FALSE(RefusalNotice::Instance->IsShowing()) << "a key that opens is not refused";
    // The default of -1 tells a saved 0 from a key that is missing.
    EXPECT_EQ(store().LoadInt(ConstKeys::UNLOCK_KEY, -1), 0);
    // Both checks are needed: the slot is opened by saving false, not by deleting the flag. The
    // default of true makes a missing flag read as locked.
    EXPECT_TRUE(store().HasKey("alpha_mage2"));
    EXPECT_FALSE(store().LoadBool("alpha_mage2", true));
    // It shrinks away where it was let go, and stays hidden.
    RunFrames(3);
    EXPECT_TRUE(key.activeSelf());
    // After three frames the key is still visible but smaller; 0.2 seconds later it is gone.
    EXPECT_LT(key.transform().localScale().x, 1.0f);
    RunFor(0.2f);
    EXPECT_FALSE(key.activeSelf());
    EXPECT_EQ(key.transform().position(), home);

    // The opened slot takes a card now.
    Drag(Centre(CardIn(Spare(), 0)->gameObject()), Centre(slot.gameObject()), 12);
    // The deck held two cards, so the third lands in the slot just opened and is appended to the
    // list.
    EXPECT_EQ(List("alpha_mage"), (StringList{"poison_dart", "defend", "heavy_blow"}));
}

TEST_F(InventoryScreen, AKeyThatOpensNothingIsNotSpent) {
    SaveMidRun(store());
    // Under this flag the last slot refuses a key, and the refusal is logged. The other two cases
    // miss a lock altogether and log nothing that is checked here.
    store().Save(ConstKeys::LAST_SLOT_LOCKED, true);
    OpenOnMap();
    if (HasFatalFailure()) return;
    engine::GameObject& key = *Inv().keyObj;
    const engine::Vec3 home = key.transform().position();
    // SaveMidRun leaves two keys, so the number shows and a wrongly spent key would be seen in the
    // store.
    EXPECT_EQ(Inv().keyCount->text, "2");
    struct Case {
        const char* what;
        Vec2 at;
        const char* log;
    } cases[] = {
        {"the last slot under LastSlotLocked", Centre(Slot(2, 2).gameObject()),
         "This slot cannot be unlocked"},
        {"a card", Centre(CardIn(Slot(0, 0))->gameObject()), nullptr},
        {"nothing", Nowhere(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        Drag(Centre(key), c.at, 12);
        // Back at once, whole.
        EXPECT_EQ(key.transform().position(), home);
        EXPECT_EQ(key.transform().localScale(), (engine::Vec3{1, 1, 1}));
        EXPECT_EQ(store().LoadInt(ConstKeys::UNLOCK_KEY, -1), 2);
        EXPECT_TRUE(Slot(2, 2).isLocked);
        if (c.log) {
            EXPECT_EQ(log.Count(engine::LogLevel::Info, c.log), 1);
        }
    }
}

// A level that opens one slot: the hunter's second starting card lies on the
// locked slot (1, 1).
TEST_F(InventoryScreen, AKeyOpensALockThatAStartingCardCovers) {
    OpenWithACoveredLock();
    if (HasFatalFailure()) return;
    InventorySlot& slot = Slot(1, 1);
    // The card hides the slot's lock: its badge shows on the card's corner, drawn after it.
    engine::GameObject* badge = Child(slot.gameObject(), "LockBadge");
    ASSERT_NE(badge, nullptr);
    // Finds the card anew at each call, because the swap below puts another one in the slot.
    auto drawnOverCard = [&] {
        UICard* card = CardIn(slot);
        if (!badge->activeInHierarchy() || !card) return false;
        const engine::Rect b = engine::RectTransform::Of(*badge).GetScreenRect();
        const engine::Rect c = engine::RectTransform::Of(card->gameObject()).GetScreenRect();
        // The rectangles overlap if each starts before the other ends, on both axes. A badge from
        // x 90 to 110 overlaps a card from 0 to 100, since 90 < 100 and 0 < 110; edges that merely
        // touch do not count.
        const bool overlaps =
            b.x < c.x + c.w && c.x < b.x + b.w && b.y < c.y + c.h && c.y < b.y + b.h;
        return overlaps &&
               badge->transform().GetSiblingIndex() > card->transform().GetSiblingIndex();
    };
    EXPECT_TRUE(drawnOverCard());
    // A card swapped in from another member takes the covered place, under the badge.
    Drag(Centre(CardIn(slot)->gameObject()), Centre(CardIn(Slot(0, 1))->gameObject()), 12);
    RunFrames(1);
    ASSERT_EQ(List("alpha_hunter"), (StringList{"strike", "twin_blade_upgraded"}));
    EXPECT_TRUE(drawnOverCard());
    // The key is let go over the card, not over bare slot, and still reaches the lock beneath. A
    // card in an open slot takes no key.
    Drag(Centre(*Inv().keyObj), Centre(CardIn(slot)->gameObject()), 12);
    RunFrames(1);
    EXPECT_FALSE(badge->activeInHierarchy()) << "the key's effect shows";
    EXPECT_FALSE(slot.isLocked);
    EXPECT_FALSE(store().LoadBool("alpha_hunter1", true));
    // One of the two saved keys is spent.
    EXPECT_EQ(store().LoadInt(ConstKeys::UNLOCK_KEY, -1), 1);
}

// A card taken off a locked slot uncovers the lock: the plate shows again, not the badge.
TEST_F(InventoryScreen, ACardTakenOffACoveredLockShowsTheLockAgain) {
    OpenWithACoveredLock();
    if (HasFatalFailure()) return;
    InventorySlot& slot = Slot(1, 1);
    // Strike stays in the hunter's deck, so this is not the last card and is allowed to leave.
    Drag(Centre(CardIn(slot)->gameObject()), Centre(Spare().gameObject()), 12);
    RunFrames(1);
    // Without the card gone, the checks on plate and badge would say nothing.
    ASSERT_EQ(CardIn(slot), nullptr) << "the card left the slot";
    EXPECT_TRUE(slot.lockedIcon->activeInHierarchy());
    EXPECT_FALSE(slot.lockBadge->activeInHierarchy());
}

TEST_F(InventoryScreen, AnItemGrabbedAgainWhileItShrinksComesToRestAtItsHome) {
    SaveMidRun(store());
    OpenOnMap();
    if (HasFatalFailure()) return;
    engine::GameObject& key = *Inv().keyObj;
    const engine::Vec3 home = key.transform().position();
    // Kept as a point because the spent key stays here while it shrinks; the second drag has to
    // grab it here, not at its home.
    const Vec2 lock = Centre(Slot(2, 2).gameObject());
    Drag(Centre(key), lock, 12);
    ASSERT_FALSE(Slot(2, 2).isLocked);
    RunFrames(3);
    // Makes sure the second drag really interrupts the shrinking, which is the case under test.
    ASSERT_LT(key.transform().localScale().x, 1.0f) << "still shrinking where it was let go";
    Drag(lock, Nowhere(), 12);
    // Long enough for the shrinking to have run out, since 0.2 seconds see a spent last key
    // hidden. What the first drop started must not hide or shrink the key after the second.
    RunFor(0.3f);
    EXPECT_TRUE(key.activeSelf()) << "one key left";
    EXPECT_EQ(key.transform().position(), home);
    EXPECT_EQ(key.transform().localScale(), (engine::Vec3{1, 1, 1}));
    // Two keys less the one that opened the lock; the second drag costs nothing.
    EXPECT_EQ(store().LoadInt(ConstKeys::UNLOCK_KEY, -1), 1);
}

TEST_F(InventoryScreen, ARefusedMoveSaysWhyOnScreen) {
    SaveMidRun(store());
    OpenOnMap();
    if (HasFatalFailure()) return;
    struct Case {
        const char* what;
        // A function, not a pair of points, so that the cards are looked up when the case runs,
        // not when the table is built.
        std::function<std::pair<Vec2, Vec2>()> drag;
        const char* log;
        const char* shown;
    };
    const Case cases[] = {
        {"a card onto a deck that holds it",
         [] {
             // Spare card 2 is Defend, which the mage holds in slot 1. It is dropped on Poison
             // Dart in slot 0, so the refusal comes from the deck's list and not from the card
             // under the pointer.
             return std::pair{Centre(CardIn(Spare(), 2)->gameObject()),
                              Centre(CardIn(Slot(2, 0))->gameObject())};
         },
         "Card already in alpha_mage: defend stays where it was",
         "That card is in this list already"},
        {"a card onto a locked slot",
         [] {
             return std::pair{Centre(CardIn(Spare(), 0)->gameObject()),
                              Centre(Slot(0, 2).gameObject())};
         },
         "Slot is locked", "This slot is locked: drop a key on it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken before the drag, to compare both the stored list and the order on screen with it.
        const StringList spare = List(ConstKeys::INVENTORY);
        log.Clear();
        const auto [from, to] = c.drag();
        Drag(from, to, 12);
        RunFrames(1);
        EXPECT_EQ(log.Count(engine::LogLevel::Info, c.log), 1);
        ASSERT_NE(RefusalNotice::Instance, nullptr);
        EXPECT_TRUE(RefusalNotice::Instance->IsShowing());
        // The player reads a different text from the one in the log.
        EXPECT_EQ(RefusalNotice::Instance->line->text, c.shown);
        // The line stands in the spare cards' caption, the one free place of the screen.
        EXPECT_FALSE(Child(*Inv().inventoryObj, "SpareCaption")->activeSelf());
        EXPECT_EQ(List(ConstKeys::INVENTORY), spare);
        // The refused card is back in its own place, not moved to the end.
        EXPECT_EQ(SpareShown(), spare);
        // The line has to be gone after its full time, and the caption back, before the next case
        // starts.
        RunFor(RefusalNotice::kShowSeconds);
        EXPECT_FALSE(RefusalNotice::Instance->IsShowing());
        EXPECT_TRUE(Child(*Inv().inventoryObj, "SpareCaption")->activeSelf());
    }
    // Closed while the line shows, the screen opens again with its caption.
    Drag(Centre(CardIn(Spare(), 0)->gameObject()), Centre(Slot(0, 2).gameObject()), 12);
    // Guards the check below: the notice must be up when the screen closes.
    ASSERT_TRUE(RefusalNotice::Instance->IsShowing());
    Click(Centre(*Child(*Inv().inventoryObj, "CloseButton")));
    RunFrames(2);
    EXPECT_FALSE(RefusalNotice::Instance->IsShowing());
    // activeSelf is the caption's own flag, so it can be read while the closed screen hides it.
    // Left false, it would keep the caption hidden at the next opening.
    EXPECT_TRUE(Child(*Inv().inventoryObj, "SpareCaption")->activeSelf());
}

TEST_F(InventoryScreen, ASmithTokenPreviewsTheUpgradeOverACardAndUpgradesItWhenDropped) {
    SaveMidRun(store());
    // The list of reported achievements outlives a single test, and the count below expects
    // exactly one.
    AchievementHelper::ClearReported();
    OpenOnMap();
    if (HasFatalFailure()) return;
    engine::GameObject& smith = *Inv().smithObj;
    const engine::Vec3 home = smith.transform().position();
    UICard& dart = *CardIn(Slot(2, 0));
    UICard& defend = *CardIn(Slot(2, 1));
    UICard& upgraded = *CardIn(Slot(0, 1));
    ASSERT_EQ(dart.cardData->cardId, "poison_dart");
    ASSERT_TRUE(upgraded.upgraded);
    // The token returns to this point after a drop, so the last drag can start from it again.
    const Vec2 from = Centre(smith);

    // The lift is queued without a release: the token stays in hand through the moves below until
    // QueueRelease. The helper returns the number of frames to run.
    RunFrames(QueueLift(platform, from, Centre(dart.gameObject()), 12));
    RunFor(0.3f);
    // isUpgradedView is the preview, upgraded the card's real state. Over a card just the first
    // changes.
    EXPECT_TRUE(dart.isUpgradedView);
    EXPECT_EQ(dart.titleText->text.back(), '+') << "the preview shows the upgraded title";
    // On to the next card: the first preview closes before the second opens.
    RunFrames(QueueMove(platform, Centre(dart.gameObject()), Centre(defend.gameObject()), 6));
    RunFor(0.3f);
    EXPECT_FALSE(dart.isUpgradedView);
    EXPECT_TRUE(defend.isUpgradedView);
    // An upgraded card shows no preview; leaving every card closes it.
    RunFrames(QueueMove(platform, Centre(defend.gameObject()), Centre(upgraded.gameObject()), 8));
    // Read right after the move, without waiting: the old preview closes at once, and a card
    // already upgraded opens none.
    EXPECT_FALSE(defend.isUpgradedView);
    EXPECT_FALSE(upgraded.isUpgradedView);
    RunFrames(QueueMove(platform, Centre(upgraded.gameObject()), Centre(dart.gameObject()), 8));
    RunFor(0.3f);
    EXPECT_TRUE(dart.isUpgradedView);
    // The store still has the three tokens of the saved run.
    EXPECT_EQ(store().LoadInt(ConstKeys::SMITH_KEY, -1), 3) << "nothing spent while over it";

    RunFrames(QueueRelease(platform, Centre(dart.gameObject())));
    // The entry is replaced where it stood, not moved to the end.
    EXPECT_EQ(List("alpha_mage"), (StringList{"poison_dart_upgraded", "defend"}));
    EXPECT_EQ(store().LoadInt(ConstKeys::SMITH_KEY, -1), 2);
    // The default of true means that only a saved false passes.
    EXPECT_FALSE(store().LoadBool(StoreAchievements::ACH_TACTICAL_TAKEDOWN, true));
    const auto& reported = AchievementHelper::Reported();
    EXPECT_EQ(std::count(reported.begin(), reported.end(), StoreAchievements::ACH_SMITHS_BLESSING),
              1);
    EXPECT_TRUE(dart.upgraded);
    EXPECT_FALSE(dart.isUpgradedView) << "the card now is what the preview showed";
    RunFor(0.6f);
    // Checked again after the effects had time to play out: the closing preview must not put the
    // plain title back on a card that is now upgraded.
    EXPECT_EQ(dart.titleText->text.back(), '+');
    // The token comes back to its place with one less.
    EXPECT_TRUE(smith.activeSelf());
    EXPECT_EQ(smith.transform().position(), home);
    EXPECT_EQ(smith.transform().localScale(), (engine::Vec3{1, 1, 1}));
    // Two are left, and a count above one is shown.
    EXPECT_TRUE(Inv().smithCount->gameObject().activeSelf());
    EXPECT_EQ(Inv().smithCount->text, "2");

    // Dropped on an upgraded card it returns at once and costs nothing.
    Drag(from, Centre(upgraded.gameObject()), 12);
    EXPECT_EQ(smith.transform().position(), home);
    EXPECT_EQ(store().LoadInt(ConstKeys::SMITH_KEY, -1), 2);
    EXPECT_EQ(List("alpha_fencer"), (StringList{"strike", "twin_blade_upgraded"}));

    // Reopened from the store, the upgrade is there.
    MapCanvas::Instance->ShowInventory();
    RunFrames(1);
    EXPECT_TRUE(CardIn(Slot(2, 0))->upgraded);
}

TEST_F(InventoryScreen, LocksFollowTheDefaultUnlessASavedFlagSaysOtherwise) {
    struct Case {
        // An absent key has to behave like 2, as value_or(2) below expects.
        std::optional<int> defaultUnlocked;  // none: the key is absent
        bool lastSlotLocked;
        bool openedSlot2;  // "alpha_hunter2" saved false
        bool lockedSlot0;  // "alpha_mage0" saved true
    };
    // In the last row slots 0 and 1 are open by default and slot 2 is locked; the saved flags then
    // open slot 2 of the hunter and lock slot 0 of the mage. LastSlotLocked takes no part in the
    // expected locks: it must not change what is shown as locked.
    const Case cases[] = {{std::nullopt, false, false, false},
                          {1, false, false, false},
                          {1, true, true, false},
                          {3, false, false, true},
                          {2, true, true, true}};
    RegisterGameScenes();
    for (const Case& c : cases) {
        SCOPED_TRACE("DefaultUnlockedSlot " +
                     (c.defaultUnlocked ? std::to_string(*c.defaultUnlocked) : "absent"));
        // Resets the store for each case. The slot flags are deleted afterwards, so a flag saved
        // for one case does not reach the next.
        SaveMidRun(store());
        for (const char* m : {"alpha_fencer", "alpha_hunter", "alpha_mage"})
            for (int i = 0; i < 3; ++i) store().DeleteKey(m + std::to_string(i));
        if (c.defaultUnlocked)
            store().Save(ConstKeys::DEFAULT_UNLOCKED_SLOT, *c.defaultUnlocked);
        else
            store().DeleteKey(ConstKeys::DEFAULT_UNLOCKED_SLOT);
        store().Save(ConstKeys::LAST_SLOT_LOCKED, c.lastSlotLocked);
        if (c.openedSlot2) store().Save("alpha_hunter2", false);
        if (c.lockedSlot0) store().Save("alpha_mage0", true);
        OpenOnMap();
        if (HasFatalFailure()) return;
        const int open = c.defaultUnlocked.value_or(2);
        for (int m = 0; m < 3; ++m)
            for (int i = 0; i < 3; ++i) {
                // The default locks from the end: with 1 open, slots 1 and 2 are locked. The two
                // lines below let a saved flag win in either direction.
                bool locked = i >= open;
                if (m == 1 && i == 2 && c.openedSlot2) locked = false;
                if (m == 2 && i == 0 && c.lockedSlot0) locked = true;
                EXPECT_EQ(Slot(m, i).isLocked, locked) << "member " << m << " slot " << i;
                // The plate on an empty slot, the badge over a card that covers it.
                const bool covered = Slot(m, i).HasCard();
                // A locked slot shows one of the two marks and an open slot neither. With 1 open
                // by default, the fencer's slot 1 lies under Twin Blade+ and shows the badge,
                // while the empty slot 2 shows the plate.
                EXPECT_EQ(Slot(m, i).lockedIcon->activeSelf(), locked && !covered)
                    << "member " << m << " slot " << i;
                EXPECT_EQ(Slot(m, i).lockBadge->activeSelf(), locked && covered)
                    << "member " << m << " slot " << i;
            }
        // A card offered to a locked slot stays where it was.
        if (Slot(0, 2).isLocked) {
            log.Clear();
            const size_t spares = List(ConstKeys::INVENTORY).size();
            Drag(Centre(CardIn(Spare(), 0)->gameObject()), Centre(Slot(0, 2).gameObject()), 12);
            EXPECT_EQ(log.Count(engine::LogLevel::Info, "Slot is locked"), 1);
            EXPECT_EQ(List(ConstKeys::INVENTORY).size(), spares);
        }
    }
}

TEST_F(InventoryScreen, ItemsShowWhileInStockWithTheirCountAboveOne) {
    struct Case {
        int smith, keys;
        bool cannotUnlockSmith;
        bool smithShown;
        // Kept apart from the flag before it: one token is shown but has no number.
        const char* smithCount;  // null: no number
        bool keyShown;
        const char* keyCount;
    };
    // The fourth row has five Smith tokens in stock and still shows none, because
    // CannotUnlockSmith hides them. The last row shows that the flag leaves the keys alone.
    const Case cases[] = {
        {0, 0, false, false, nullptr, false, nullptr}, {1, 1, false, true, nullptr, true, nullptr},
        {2, 3, false, true, "2", true, "3"},           {5, 0, true, false, nullptr, false, nullptr},
        {1, 2, true, false, nullptr, true, "2"},
    };
    RegisterGameScenes();
    for (const Case& c : cases) {
        SCOPED_TRACE("smith " + std::to_string(c.smith) + ", keys " + std::to_string(c.keys) +
                     (c.cannotUnlockSmith ? ", CannotUnlockSmith" : ""));
        SaveMidRun(store());
        // Written over the counts that SaveMidRun has just saved, and before the screen opens.
        store().Save(ConstKeys::SMITH_KEY, c.smith);
        store().Save(ConstKeys::UNLOCK_KEY, c.keys);
        store().Save(ConstKeys::CANNOT_UNLOCK_SMITH, c.cannotUnlockSmith);
        OpenOnMap();
        if (HasFatalFailure()) return;
        EXPECT_EQ(Inv().smithObj->activeSelf(), c.smithShown);
        // The number has its own flag, which must be off also when the token itself is hidden.
        EXPECT_EQ(Inv().smithCount->gameObject().activeSelf(), c.smithCount != nullptr);
        if (c.smithCount) {
            EXPECT_EQ(Inv().smithCount->text, c.smithCount);
        }
        EXPECT_EQ(Inv().keyObj->activeSelf(), c.keyShown);
        EXPECT_EQ(Inv().keyCount->gameObject().activeSelf(), c.keyCount != nullptr);
        if (c.keyCount) {
            EXPECT_EQ(Inv().keyCount->text, c.keyCount);
        }
    }
}

TEST_F(InventoryScreen, InBattleItOpensReadOnlyAndTheBattleKeepsThePointer) {
    SaveMidRun(store());
    // Saved before the battle opens, so that it starts as one whose tutorial has been seen.
    store().Save(ConstKeys::HAS_TUTORIAL_SHOWN, true);
    OpenGameScene("Main");
    RunFor(2.5f);
    ASSERT_EQ(map_kit::ActiveScene(), "Main");
    ASSERT_NE(InventoryManager::Instance, nullptr);
    engine::GameObject* button = nullptr;
    // The battle has no MapCanvas to ask, so the button is searched for under each canvas until
    // one has it.
    for (auto* canvas : engine::FindObjectsOfType<engine::Canvas>())
        if (!button) button = Child(canvas->gameObject(), "InventoryButton");
    ASSERT_NE(button, nullptr);
    Click(Centre(*button));
    RunFrames(1);
    ASSERT_TRUE(Inv().inventoryObj->activeSelf());
    // The battle plays the sound as Play, the map as PlayOneShot; the kinds are counted
    // separately.
    EXPECT_EQ(audio.Count(engine::AudioEvent::Kind::Play, "InventoryOpen"), 1);
    // The group has to be off in both respects: not interactable, and not catching the pointer,
    // which would keep it from the battle.
    EXPECT_FALSE(Inv().inventoryInteractable->interactable);
    EXPECT_FALSE(Inv().inventoryInteractable->blocksRaycasts);
    UICard* card = CardIn(Slot(0, 0));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->cardData->cardId, "strike");
    EXPECT_EQ(CardIn(Spare(), 0)->cardData->cardId, "heavy_blow");

    // The pointer goes through the screen to the battle below.
    const Vec2 at = Centre(card->gameObject());
    // The topmost object under the pointer may be a deep child, so its ancestors are walked as
    // well; none of them may be the inventory. Where nothing is hit, the loop has nothing to
    // check.
    engine::GameObject* hit = engine::EventSystem::Instance().RaycastTop(at);
    for (engine::GameObject* g = hit; g;
         g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
        EXPECT_NE(g, Inv().inventoryObj.Get())
            << "the inventory took the pointer at " << hit->name();
    // Both drags would have an effect on the map: the first moves Strike or is refused, the second
    // upgrades it. Here the lists, the token count and the card's parent must stay as they were.
    Drag(at, Centre(Spare().gameObject()), 12);
    Drag(Centre(*Inv().smithObj), at, 12);
    EXPECT_EQ(List("alpha_fencer"), (StringList{"strike", "twin_blade_upgraded"}));
    EXPECT_EQ(List(ConstKeys::INVENTORY), (StringList{"heavy_blow", "feint", "defend"}));
    EXPECT_EQ(store().LoadInt(ConstKeys::SMITH_KEY, -1), 3);
    EXPECT_EQ(Parent(*card), &Slot(0, 0).gameObject());

    // Its close button still works.
    Click(Centre(*Child(*Inv().inventoryObj, "CloseButton")));
    EXPECT_FALSE(Inv().inventoryObj->activeSelf());
}

}  // namespace
