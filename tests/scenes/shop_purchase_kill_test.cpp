// A player's app killed at any moment while the shop sells a key: the next
// start finds the store as it was before the purchase or as it is after it,
// never coins paid for nothing or a key given for free.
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
#include "engine/save_store.h"
#include "engine/ui/button.h"
#include "run/coins_needed.h"
#include "run/map_canvas.h"
#include "run/shop_manager.h"
#include "scenes/map_kit.h"
#include "scenes/scene_registry.h"
#include "support/app_fixture.h"
#include "support/kill_loop.h"

namespace {

namespace fs = std::filesystem;

class ShopPurchaseKill : public testing_support::AppFixture {
protected:
    // The child: buys a key over and over on a real store, each purchase
    // given back by the test between two, until it is killed.
    [[noreturn]] void Buy(const fs::path& path, const fs::path& notes, int readyFd) {
        engine::SaveStore store(path);
        engine::SaveStore::SetDefault(&store);
        map_kit::SaveFreshRun(store);
        store.Save(ConstKeys::COINS, 1'000'000);
        store.Save(ConstKeys::UNLOCK_KEY, 0);
        if (!scenes::OpenFirstScene(*app, "Map")) _exit(2);
        RunFor(0.5f);
        MapCanvas::Instance->ShowShop();
        RunFrames(2);
        ShopManager& shop = *ShopManager::Instance;
        engine::GameObject& key = *shop.keyButton;
        CoinsNeeded& tag = *CoinsNeeded::Of(key);
        const int price = tag.coinsNeeded;
        if (price <= 0) _exit(8);

        testing_support::ActAndUndoUntilKilled(
            store, notes, readyFd,
            [&] {
                // The same control on sale again: its tag back and its button on.
                tag.gameObject().SetActive(true);
                key.GetComponent<engine::Button>()->interactable = true;
                shop.PurchaseKey(&key);
            },
            [&] {
                engine::SaveStore::Transaction tx(store);
                store.Save(ConstKeys::COINS, store.LoadInt(ConstKeys::COINS, 0) + price);
                store.Save(ConstKeys::UNLOCK_KEY, 0);
            });
    }
};

TEST_F(ShopPurchaseKill, KilledWhileBuyingAKeyTheStoreIsBeforeOrAfterThePurchase) {
    RegisterGameScenes();
    testing_support::KillInRounds(
        saveDir(), {1, 2, 4, 7, 11, 16, 22, 30, 40, 55},
        [&](const fs::path& dir, int /*round*/, int readyFd) {
            Buy(dir / "save.db", dir, readyFd);
        },
        [&](const fs::path& dir) {
            EXPECT_TRUE(testing_support::StoreIsBeforeOrAfter(dir)) << "the purchase";
        });
}

}  // namespace
