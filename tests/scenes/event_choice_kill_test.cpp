// A player's app killed at any moment while an event's choice is applied: the
// next start finds the store as it was before the choice or as it is after
// it, never coins paid for nothing, a token given for free, or half a squad hurt.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/const_keys.h"
#include "core/game_instance.h"
#include "core/save_keys.h"
#include "engine/save_store.h"
#include "run/event_manager.h"
#include "run/map_canvas.h"
#include "scenes/map_kit.h"
#include "scenes/scene_registry.h"
#include "support/app_fixture.h"
#include "support/kill_loop.h"

namespace {

namespace fs = std::filesystem;

class EventChoiceKill : public testing_support::AppFixture {
protected:
    // The child: applies a trade of health and coins for a smith token over
    // and over on a real store, the test giving it back between two, until
    // it is killed.
    [[noreturn]] void Choose(const fs::path& path, const fs::path& notes, int readyFd) {
        engine::SaveStore store(path);
        engine::SaveStore::SetDefault(&store);
        map_kit::SaveFreshRun(store);
        store.Save(ConstKeys::COINS, 1'000);
        store.Save(ConstKeys::SMITH_KEY, 0);
        store.Save(ConstKeys::BATTLE_DATA_COINS_COLLECTED, 0);
        if (!scenes::OpenFirstScene(*app, "Map")) _exit(2);
        RunFor(0.5f);
        EventManager* events = EventManager::Instance;
        if (!events || !GameInstance::Instance) _exit(8);
        const auto& members = GameInstance::Instance->SquadDataList;
        if (members.size() < 3) _exit(9);
        for (size_t m = 0; m < 3; ++m)
            store.Save(SquadHealthKey(members[m]->squadId), 10);

        const Outcome trade{-2, -30, 0, 1, 0};
        testing_support::ActAndUndoUntilKilled(
            store, notes, readyFd, [&] { events->ApplyOutcome(trade); },
            [&] {
                engine::SaveStore::Transaction tx(store);
                store.Save(ConstKeys::COINS, 1'000);
                store.Save(ConstKeys::SMITH_KEY, 0);
                store.Save(ConstKeys::BATTLE_DATA_COINS_COLLECTED, 0);
                for (size_t m = 0; m < 3; ++m)
                    store.Save(SquadHealthKey(members[m]->squadId), 10);
            });
    }
};

TEST_F(EventChoiceKill, KilledWhileAChoiceIsAppliedTheStoreIsBeforeOrAfterIt) {
    RegisterGameScenes();
    testing_support::KillInRounds(
        saveDir(), {1, 2, 4, 7, 11, 16, 22, 30, 40, 55},
        [&](const fs::path& dir, int /*round*/, int readyFd) {
            Choose(dir / "save.db", dir, readyFd);
        },
        [&](const fs::path& dir) {
            EXPECT_TRUE(testing_support::StoreIsBeforeOrAfter(dir)) << "the choice";
        });
}

}  // namespace
