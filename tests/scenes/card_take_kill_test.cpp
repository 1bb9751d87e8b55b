// A player's app killed at any moment while a bought card is being taken:
// the next start finds the store as it was before the purchase or as it is
// after it, never coins paid for a card that is nowhere.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "core/const_keys.h"
#include "core/game_instance.h"
#include "engine/save_store.h"
#include "engine/world.h"
#include "run/coins_needed.h"
#include "run/inventory_manager.h"
#include "run/map_canvas.h"
#include "run/shop_manager.h"
#include "run/ui_card.h"
#include "scenes/card_view_template.h"
#include "scenes/map_kit.h"
#include "scenes/scene_registry.h"
#include "scenes/ui_builder.h"
#include "support/app_fixture.h"
#include "support/kill_loop.h"
#include "support/object_lookup.h"
#include "ui/rotate_move_scale.h"

namespace {

namespace fs = std::filesystem;
using Snapshot = testing_support::StoreSnapshot;
using testing_support::ReadSnapshot;

constexpr int kPrice = 7;
constexpr const char* kCard = "strike";

class CardTakeKill : public testing_support::AppFixture {
protected:
    // The child: buys the same card over and over on a real store, each
    // purchase given back by the test between two, until it is killed.
    [[noreturn]] void Buy(const fs::path& path, const fs::path& notes, int readyFd) {
        engine::SaveStore store(path);
        engine::SaveStore::SetDefault(&store);
        map_kit::SaveFreshRun(store);
        store.Save(ConstKeys::DEFAULT_UNLOCKED_SLOT, 0);  // the card goes to the spare cards
        store.Save(ConstKeys::COINS, 1'000'000);
        store.Save(ConstKeys::COLLECTION_CARDS, engine::StringList{kCard});
        store.Save(ConstKeys::INVENTORY, engine::StringList{});
        if (!scenes::OpenFirstScene(*app, "Map")) _exit(2);
        RunFor(0.5f);
        UICard& card = Offer();
        InventoryManager::Instance->SaveInitialCards();
        testing_support::ActAndUndoUntilKilled(
            store, notes, readyFd, [&] { Take(card); }, [&] { GiveBack(store); });
    }

    // A card on sale in the open shop, as the shop lays its offers out.
    UICard& Offer() {
        using namespace ui_builder;
        MapCanvas::Instance->ShowShop();
        auto* shop = engine::FindObjectOfType<ShopManager>();
        engine::BuildScope build;
        auto* card = engine::Instantiate<UICard>(card_view_template::CardViewTemplate(),
                                                 &shop->panel->transform());
        auto& tag = MakeRect(card->transform(), "Price", At({0.5f, 0}, {0, 0}, {100, 40}));
        auto& coins = tag.AddComponent<CoinsNeeded>();
        coins.coinText = &MakeText(tag.transform(), "Text", Fill(), "", 24, {1, 1, 1, 1});
        coins.coinsNeeded = kPrice;
        card->gameObject().AddComponent<RotateMoveScale>().target =
            testing_support::Child(MapCanvas::Instance->gameObject(), "InventoryButton");
        return *card;
    }

    // The click that buys it, on a fresh offer of the same card.
    void Take(UICard& card) {
        const auto& cards = GameInstance::Instance->CardDataList;
        card.Init(*std::find_if(cards.begin(), cards.end(),
                                [](const CardDataPtr& c) { return c->cardId == kCard; }));
        card.gameObject().GetComponentInChildren<CoinsNeeded>(true)->gameObject().SetActive(true);
        engine::PointerEventData click;
        card.OnPointerClick(click);
    }

    // The test's own undo, one transaction too, so every state is one of two.
    static void GiveBack(engine::SaveStore& store) {
        engine::SaveStore::Transaction tx(store);
        store.Save(ConstKeys::COINS, store.LoadInt(ConstKeys::COINS, 0) + kPrice);
        store.Save(ConstKeys::INVENTORY, engine::StringList{});
    }
};

TEST_F(CardTakeKill, KilledWhileTakingACardTheStoreIsBeforeOrAfterThePurchase) {
    RegisterGameScenes();
    int sawBefore = 0, sawAfter = 0;
    testing_support::KillInRounds(
        saveDir(), {1, 2, 4, 7, 11, 16, 22, 30, 40, 55},
        [&](const fs::path& dir, int /*round*/, int readyFd) {
            Buy(dir / "save.db", dir, readyFd);
        },
        [&](const fs::path& dir) {
            Snapshot now;
            EXPECT_TRUE(testing_support::StoreIsBeforeOrAfter(dir, &now)) << "the purchase";
            sawBefore += now == ReadSnapshot(dir / "before.json");
            sawAfter += now == ReadSnapshot(dir / "after.json");
        });
    RecordProperty("before", sawBefore);
    RecordProperty("after", sawAfter);
}

}  // namespace
