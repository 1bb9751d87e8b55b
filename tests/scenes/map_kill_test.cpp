// A player's app killed at any moment of a walk or a battle start: the next
// start always finds a whole map, and a battle that was entered and not won
// starts again, never skipped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <variant>

#include "battle/game_manager.h"
#include "core/battle_data.h"
#include "core/const_keys.h"
#include "core/run_state_rewards.h"
#include "engine/random.h"
#include "engine/save_store.h"
#include "run/map_canvas.h"
#include "run/map_save_data.h"
#include "run/rewards_manager.h"
#include "scenes/map_kit.h"
#include "scenes/scene_registry.h"
#include "support/app_fixture.h"
#include "support/kill_loop.h"

namespace {

namespace fs = std::filesystem;
using map_kit::ActiveScene;

// The test's own note of the battle node last won (run, layer, node), saved
// in the victory's own commit.
constexpr const char* kWonAt = "KillTest.WonAt";

int NodeId(int run, int layer, int node) {
    return run * 1000 + layer * 10 + node;
}

class MapKill : public testing_support::AppFixture {
protected:
    // The child: plays the map on and on, walking into every battle and
    // winning it, until it is killed.
    [[noreturn]] void Play(const fs::path& path, int readyFd, std::uint64_t seed) {
        engine::SaveStore store(path);
        engine::SaveStore::SetDefault(&store);
        engine::Random::Seed(seed);
        map_kit::SaveFreshRun(store);
        if (!scenes::OpenFirstScene(*app, "Map")) _exit(2);
        RunFor(1.5f);
        const char ready = 1;
        if (write(readyFd, &ready, 1) != 1) _exit(3);
        for (int step = 0; step < 100000; ++step) {
            if (ActiveScene() == "Main") {
                RunFor(0.3f);
                if (!GameManager::Instance) _exit(4);
                const auto saved = MapSaveData::FromJson(*store.LoadJson(ConstKeys::MAP_SAVE_DATA));
                const auto& map = std::get<MapSaveData>(saved);
                {
                    engine::SaveStore::Transaction tx(store);
                    store.Save(kWonAt, NodeId(store.LoadInt(ConstKeys::CURRENT_RUN, 0),
                                              map.currentLayerIndex, map.currentNodeIndex));
                    GameManager::Instance->GameWon();
                }
                for (int i = 0; i < 400 && ActiveScene() != "Map"; ++i) RunFrames(1);
                RunFor(1.2f);
                continue;
            }
            // Always the run's first map, so a third boss never ends the run.
            if (store.LoadInt(ConstKeys::CURRENT_RUN, 0) != 0)
                store.Save(ConstKeys::CURRENT_RUN, 0);
            if (MapCanvas::Instance) {
                // Whatever opened on a non-battle node closes again.
                for (auto& o : MapCanvas::Instance->overlays)
                    if (o) o->SetActive(false);
                if (MapCanvas::Instance->restCanvasObj)
                    MapCanvas::Instance->restCanvasObj->SetActive(false);
            }
            SquadController* squad = map_kit::Squad();
            if (!squad || !squad->currentNode) _exit(5);
            const auto& links = squad->currentNode->connectedNodes;
            if (links.empty()) _exit(6);
            MapNode* next = links[static_cast<size_t>(step) % links.size()].Get();
            Click(map_kit::ScreenOf(*next));
            RunFor(0.4f);
            for (int i = 0; i < 200 && LevelManager::Instance->isLoading; ++i) RunFrames(1);
        }
        _exit(7);
    }
};

TEST_F(MapKill, KilledDuringWalksAndBattleStartsItReopensOnAWholeMapAndResumesTheBattle) {
    RegisterGameScenes();
    int resumed = 0, shown = 0, afterBoss = 0;
    bool opened = false;

    testing_support::KillInRounds(
        saveDir(), {2, 5, 9, 14, 20, 27, 35, 44, 54, 65, 77, 90},
        [&](const fs::path& dir, int round, int readyFd) {
            Play(dir / "save.db", readyFd, 1000 + round);
        },
        [&](const fs::path& dir) {
            // The next start of the app, on what the killed one left.
            engine::SaveStore store(dir / "save.db");
            ASSERT_FALSE(store.SetAsidePath());
            engine::SaveStore::SetDefault(&store);
            // Between a boss victory and the next map there is no map: a new one
            // is made then. Any saved map must be whole.
            std::optional<MapSaveData> saved;
            const char* battle = nullptr;
            const bool won = store.LoadBool(ConstKeys::CURRENT_BATTLE_STATUS, false);
            if (auto json = store.LoadJson(ConstKeys::MAP_SAVE_DATA)) {
                auto read = MapSaveData::FromJson(*json);
                ASSERT_TRUE(std::holds_alternative<MapSaveData>(read))
                    << std::get<std::string>(read);
                saved = std::get<MapSaveData>(read);
                ASSERT_EQ(saved->layers.size(), 10u);
                battle = BattleKindOf(saved->layers[static_cast<size_t>(saved->currentLayerIndex)]
                                          .nodes[static_cast<size_t>(saved->currentNodeIndex)]
                                          .nodeType);
                // A battle node marked won was really won there, not skipped.
                if (battle && won) {
                    EXPECT_EQ(store.LoadInt(kWonAt, -1),
                              NodeId(store.LoadInt(ConstKeys::CURRENT_RUN, 0),
                                     saved->currentLayerIndex, saved->currentNodeIndex));
                    // Its rewards came with it, in the same commit (the child takes none).
                    const auto owed = RunState::PendingRewards();
                    ASSERT_TRUE(owed.has_value()) << "a victory without its rewards";
                    EXPECT_EQ(owed->battleKind, battle);
                }
            } else {
                EXPECT_EQ(store.LoadInt(ConstKeys::CURRENT_RUN, 0), 1) << "no map, yet no boss won";
                ++afterBoss;
            }

            const bool owed = store.HasKey(ConstKeys::PENDING_REWARDS);
            BattleData::Reset();
            if (!opened) {
                ASSERT_TRUE(scenes::OpenFirstScene(*app, "Map"));
                opened = true;
            } else {
                LoadScene("Map");
            }
            RunFor(2.5f);
            if (battle && !won) {
                EXPECT_EQ(ActiveScene(), "Main");
                EXPECT_EQ(BattleData::currentBattle, battle);
                ++resumed;
            } else {
                ASSERT_EQ(ActiveScene(), "Map");
                // The child closes every screen and walks on, leaving the last
                // victory's rewards owed: shown while the last battle stands won.
                EXPECT_EQ(RewardsManager::Instance->rewardsCanvas->activeSelf(), won && owed)
                    << "the rewards owed, and no others";
                ASSERT_NE(map_kit::Generator(), nullptr);
                EXPECT_EQ(map_kit::Generator()->mapLayers.size(), 10u);
                EXPECT_EQ(map_kit::Squad()->currentNode.Get(),
                          saved ? map_kit::Node(saved->currentLayerIndex, saved->currentNodeIndex)
                                : map_kit::Generator()->GetStartNode());
                ++shown;
            }
            LoadScene(scenes::kBootScene);
            engine::SaveStore::SetDefault(&this->store());
        });
    RecordProperty("resumed", resumed);
    RecordProperty("shown", shown);
    RecordProperty("afterBoss", afterBoss);
}

}  // namespace
