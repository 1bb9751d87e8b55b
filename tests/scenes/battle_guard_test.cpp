// A battle that cannot be fought (content the start-up check would refuse,
// here loaded past it) ends at once with an error: never a victory, never a
// board that waits forever, and nothing of a victory or a defeat saved.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "battle/enemy_manager.h"
#include "battle/flow_manager.h"
#include "battle/game_manager.h"
#include "core/const_keys.h"
#include "core/save_keys.h"
#include "engine/asset_catalogue.h"
#include "engine/scene_manager.h"
#include "support/app_fixture.h"
#include "support/content_copy.h"

namespace {

using nlohmann::json;
using testing_support::ContentCopy;

struct Broken {
    const char* name;
    std::function<void(const ContentCopy&)> apply;
    const char* reason;
};

void PrintTo(const Broken& broken, std::ostream* out) {
    *out << broken.name;
}

class BattleGuard : public testing_support::AppFixture,
                    public ::testing::WithParamInterface<Broken> {};

TEST_P(BattleGuard, EndsWithAnErrorNeitherWonNorLostAndLeavesForTheTitle) {
    const ContentCopy content;
    GetParam().apply(content);
    engine::AssetCatalogue::Instance().SetRoot(content.root());
    store().Save(ConstKeys::HAS_TUTORIAL_SHOWN, true);  // the battle starts at once
    OpenGameScene("Main");
    RunFor(0.5f);

    ASSERT_NE(GameManager::Instance, nullptr);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error,
                                  std::string("The battle cannot go on: ") + GetParam().reason),
              1);
    EXPECT_TRUE(GameManager::Instance->aborted());
    EXPECT_FALSE(GameManager::Instance->gameWon());
    EXPECT_FALSE(GameManager::Instance->gameover());
    EXPECT_EQ(FlowManager::Instance->TurnCount, 0);

    // What a victory or a defeat would have written.
    EXPECT_FALSE(store().LoadBool(ConstKeys::CURRENT_BATTLE_STATUS, false));
    for (const char* key : {ConstKeys::BATTLE_NORMAL_FINISHED, ConstKeys::BATTLE_DATA_DAMAGE_DEALT,
                            ConstKeys::BATTLE_DATA_DICE_USED, ConstKeys::RUN_ONE_COUNT,
                            ConstKeys::RUN_STARTED, ConstKeys::MAP_SAVE_DATA})
        EXPECT_FALSE(store().HasKey(key)) << key;
    EXPECT_FALSE(store().HasKey(SquadHealthKey("alpha_fencer")));

    RunFor(3.0f);
    EXPECT_EQ(engine::SceneManager::Instance().ActiveSceneName(), "Title");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BattleGuard,
    ::testing::Values(
        // The first normal battle of a run draws from level 1 only.
        Broken{"NoEnemyOfTheLevel",
               [](const ContentCopy& c) {
                   auto doc = c.Read("records/enemies.json");
                   auto& list = doc["records"];
                   for (auto it = list.begin(); it != list.end();)
                       it = (*it)["fields"]["level"] == 1 ? list.erase(it) : it + 1;
                   c.Write("records/enemies.json", doc);
               },
               "no enemy for a NormalBattle of level 1"},
        // The parser keeps the default health of 0: a member no turn can start with.
        Broken{"SquadHealthAsText",
               [](const ContentCopy& c) {
                   c.EditRecord("squads.json", "squad_alpha_fencer",
                                [](json& f) { f["health"] = "42"; });
               },
               "squad member alpha_fencer has no health"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
