// A player's app killed at any moment while an event's elite battle is
// chosen, loaded or fought: the next start goes back into that battle until
// it is won, and never shows the map as if it had been.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "battle/game_manager.h"
#include "core/battle_data.h"
#include "core/const_keys.h"
#include "core/game_instance.h"
#include "engine/random.h"
#include "engine/save_store.h"
#include "engine/ui/button.h"
#include "run/event_manager.h"
#include "run/map_layout.h"
#include "run/map_node.h"
#include "run/map_save_data.h"
#include "scenes/map_kit.h"
#include "scenes/scene_registry.h"
#include "support/app_fixture.h"
#include "support/kill_loop.h"

namespace {

namespace fs = std::filesystem;
using map_kit::ActiveScene;

// The test's own note: the battle scene was up and not yet won. Cleared in
// the victory's own commit.
constexpr const char* kInBattle = "KillTest.InBattle";

class EventBattleKill : public testing_support::AppFixture {
protected:
    // The child: on a Treasure node, chooses the elite battle, fights it a
    // little, wins it, and again, until it is killed.
    [[noreturn]] void Play(const fs::path& path, int readyFd) {
        engine::SaveStore store(path);
        engine::SaveStore::SetDefault(&store);
        map_kit::SaveFreshRun(store);
        engine::Random::Seed(5);
        MapLayout layout = map_rules::GenerateMap();
        layout.layers[1][0].type = NodeType::Treasure;
        store.SaveJson(ConstKeys::MAP_SAVE_DATA, MapSaveData::Of(layout, 1, 0).ToJson());
        store.Save(ConstKeys::CURRENT_BATTLE_STATUS, true);
        if (!scenes::OpenFirstScene(*app, "Map")) _exit(2);
        RunFor(0.5f);
        auto e = std::make_shared<GameEventSO>();
        e->name = e->eventTitle = "event_test";
        e->eventImage = "event_beast";
        e->choices = {{"fight", {0, 0, 0, 0, 1}}, {"b", {}}, {"c", {}}};
        GameInstance::Instance->EventDataList = {e};
        const char ready = 1;
        if (write(readyFd, &ready, 1) != 1) _exit(3);
        for (int round = 0; round < 100000; ++round) {
            if (ActiveScene() != "Map" || !EventManager::Instance) _exit(4);
            EventManager::Instance->ShowEventScreen();
            RunFrames(1);
            EventManager::Instance->choiceButton1->onClick.Invoke();
            for (int i = 0; i < 400 && ActiveScene() != "Main"; ++i) RunFrames(1);
            if (ActiveScene() != "Main") _exit(5);
            store.Save(kInBattle, true);
            RunFor(0.3f);
            if (!GameManager::Instance) _exit(6);
            {
                engine::SaveStore::Transaction tx(store);
                store.Save(kInBattle, false);
                GameManager::Instance->GameWon();
            }
            for (int i = 0; i < 400 && ActiveScene() != "Map"; ++i) RunFrames(1);
            RunFor(1.2f);
        }
        _exit(7);
    }
};

TEST_F(EventBattleKill, KilledAroundAnEventsEliteBattleTheNextStartResumesItUntilWon) {
    RegisterGameScenes();
    int resumed = 0, shown = 0;
    bool opened = false;
    testing_support::KillInRounds(
        saveDir(), {3, 8, 15, 25, 40, 60, 85, 115, 150, 190},
        [&](const fs::path& dir, int /*round*/, int readyFd) { Play(dir / "save.db", readyFd); },
        [&](const fs::path& dir) {
            engine::SaveStore store(dir / "save.db");
            ASSERT_FALSE(store.SetAsidePath());
            engine::SaveStore::SetDefault(&store);
            const bool inBattle = store.LoadBool(kInBattle, false);
            const bool pending = store.LoadBool(ConstKeys::EVENT_ELITE_BATTLE, false) &&
                                 !store.LoadBool(ConstKeys::CURRENT_BATTLE_STATUS, false);
            if (inBattle) {
                EXPECT_TRUE(pending) << "a battle under way is not recorded";
            }

            BattleData::Reset();
            if (!opened) {
                ASSERT_TRUE(scenes::OpenFirstScene(*app, "Map"));
                opened = true;
            } else {
                LoadScene("Map");
            }
            RunFor(2.5f);
            if (pending) {
                EXPECT_EQ(ActiveScene(), "Main");
                EXPECT_EQ(BattleData::currentBattle, BattleData::BATTLE_ELITE);
                ++resumed;
            } else {
                EXPECT_EQ(ActiveScene(), "Map");
                ++shown;
            }
            LoadScene(scenes::kBootScene);
            engine::SaveStore::SetDefault(&this->store());
        });
    RecordProperty("resumed", resumed);
    RecordProperty("shown", shown);
}

}  // namespace
