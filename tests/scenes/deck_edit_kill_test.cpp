// A player's app killed at any moment while the decks are being edited: the
// next start finds every card exactly once, in some deck or among the spare
// cards, never in two lists and never in none.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/const_keys.h"
#include "engine/save_store.h"
#include "run/map_canvas.h"
#include "scenes/scene_registry.h"
#include "support/app_fixture.h"
#include "support/inventory_kit.h"
#include "support/kill_loop.h"

namespace {

namespace fs = std::filesystem;
using namespace inventory_kit;

const char* const kLists[] = {"alpha_fencer", "alpha_hunter", "alpha_mage", ConstKeys::INVENTORY};

// Every card of the decks and the spare list, in one sorted list.
engine::StringList AllCards(const engine::SaveStore& store) {
    engine::StringList all;
    for (const char* key : kLists) {
        const auto list = store.LoadStringList(key, {});
        all.insert(all.end(), list.begin(), list.end());
    }
    std::sort(all.begin(), all.end());
    return all;
}

class DeckEditKill : public testing_support::AppFixture {
protected:
    // The drag's three events; no frame runs, so each save commits on its own.
    static void DropOn(UICard& card, InventorySlot& target) {
        engine::PointerEventData e;
        e.pointerDrag = &card.gameObject();
        e.dragging = true;
        card.OnBeginDrag(e);
        target.OnDrop(e);
        card.OnEndDrag(e);
    }

    // The child: edits the decks over and over on a real store until it is killed.
    [[noreturn]] void Edit(const fs::path& path, int readyFd) {
        engine::SaveStore store(path);
        engine::SaveStore::SetDefault(&store);
        SaveMidRun(store);
        store.Save(ConstKeys::DEFAULT_UNLOCKED_SLOT, 3);
        if (!scenes::OpenFirstScene(*app, "Map")) _exit(2);
        RunFor(0.5f);
        MapCanvas::Instance->ShowInventory();
        RunFrames(1);
        if (store.BatchOpen()) _exit(3);  // from here on no frame runs: no batch
        const char ready = 1;
        if (write(readyFd, &ready, 1) != 1) _exit(4);
        for (int i = 0; i < 1'000'000; ++i) {
            // A deck card to the spare cards and back into its slot.
            UICard* card = CardIn(Slot(0, 0));
            if (!card) _exit(5);
            DropOn(*card, Spare());
            DropOn(*card, Slot(0, 0));
            // A spare card swapped with a deck card, and back.
            UICard* spare = CardIn(Spare(), 0);
            UICard* occupant = CardIn(Slot(1, 1));
            if (!spare || !occupant) _exit(6);
            DropOn(*spare, Slot(1, 1));
            DropOn(*occupant, Slot(1, 1));
        }
        _exit(7);
    }
};

TEST_F(DeckEditKill, KilledWhileEditingDecksEveryCardIsInExactlyOneList) {
    RegisterGameScenes();
    SaveMidRun(store());
    const engine::StringList before = AllCards(store());
    ASSERT_EQ(before.size(), 10u);
    int edited = 0;
    testing_support::KillInRounds(
        saveDir(), {1, 2, 3, 5, 8, 12, 17, 23, 31, 42, 55, 70},
        [&](const fs::path& dir, int /*round*/, int readyFd) { Edit(dir / "save.db", readyFd); },
        [&](const fs::path& dir) {
            engine::SaveStore reopened(dir / "save.db");
            ASSERT_FALSE(reopened.SetAsidePath());
            EXPECT_EQ(AllCards(reopened), before);
            edited += reopened.LoadStringList("alpha_fencer", {}) !=
                      engine::StringList{"strike", "twin_blade_upgraded"};
        });
    RecordProperty("killed_mid_edit", edited);
}

}  // namespace
