// A run begun and lost through the pointer on the simulated clock: New Game,
// the squad's Start, a battle played to a defeat, whose panel shows the time
// played since New Game; then Main Menu, New Game and Start begin afresh.
#include <gtest/gtest.h>

#include <string>

#include "battle/game_manager.h"
#include "battle/gameover_screen.h"
#include "battle/health_bar.h"
#include "battle/player.h"
#include "battle/player_manager.h"
#include "core/battle_data.h"
#include "core/const_keys.h"
#include "core/level_manager.h"
#include "core/save_keys.h"
#include "core/store_achievements.h"
#include "core/time_manager.h"
#include "engine/clock.h"
#include "engine/scene_manager.h"
#include "engine/world.h"
#include "run/map_node.h"
#include "run/squad_controller.h"
#include "scenes/map_kit.h"
#include "support/app_fixture.h"
#include "support/object_lookup.h"

namespace {

using testing_support::Centre;

class RunStart : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        RegisterGameScenes();
    }
    std::string Scene() const { return engine::SceneManager::Instance().ActiveSceneName(); }
    // Clicks an object on screen and waits for the scene load it starts.
    void PressAndLoad(const char* button, const char* scene) {
        engine::GameObject* g = engine::World::Instance().Find(button);
        ASSERT_NE(g, nullptr) << button << " is not on screen in " << Scene();
        Click(Centre(*g));
        ASSERT_TRUE(LevelManager::Instance->isLoading) << button << " started no load";
        for (int i = 0; i < 300 && LevelManager::Instance->isLoading; ++i) RunFrames(1);
        ASSERT_EQ(Scene(), scene);
        RunFrames(2);
    }
    // From the title to the first battle of a new run.
    void NewRunToBattle() {
        PressAndLoad("NewGameButton", "Selection");
        RunFor(0.6f);  // the level icons settle and Start comes on
        PressAndLoad("StartButton", "Map");
        EnterBattle();
        // The first battle opens under the tutorial; the player closes it.
        engine::GameObject* tutorial = engine::World::Instance().Find("TutorialCanvas");
        ASSERT_TRUE(tutorial && tutorial->activeInHierarchy()) << "no tutorial at the first battle";
        engine::GameObject* close = testing_support::Child(*tutorial, "CloseButton");
        ASSERT_NE(close, nullptr);
        Click(Centre(*close));
        ASSERT_FALSE(tutorial->activeInHierarchy());
    }
    // A node of the map's first layer: every one of them is a battle.
    void EnterBattle() {
        Click(map_kit::ScreenOf(*map_kit::Node(1, 0)));
        RunFor(0.25f);  // the squad walks there first
        ASSERT_TRUE(LevelManager::Instance->isLoading) << "the node started no battle";
        for (int i = 0; i < 300 && LevelManager::Instance->isLoading; ++i) RunFrames(1);
        ASSERT_EQ(Scene(), "Main");
        RunFrames(2);
    }
    // Ends turns without playing a card until the enemies win.
    void LoseTheBattle() {
        for (int turn = 0; turn < 200; ++turn) {
            engine::GameObject* endTurn = engine::World::Instance().Find("EndTurnButton");
            if (endTurn && endTurn->activeInHierarchy()) Click(Centre(*endTurn));
            RunFor(1.0f);
            if (GameManager::Instance->gameover()) break;
            AdvanceClock(9);  // a player thinks between turns
        }
        ASSERT_TRUE(GameManager::Instance->gameover()) << "the squad outlived 200 turns";
    }
};

TEST_F(RunStart, ADefeatShowsTheTimeSinceNewGameAndTheNextRunStartsAfresh) {
    LoadScene("Title");
    AdvanceClock(500);  // time on the title before New Game counts for nothing
    const double startedAt = engine::Clock::Now();
    NewRunToBattle();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(store().HasKey(ConstKeys::CURRENT_BATTLE_ENEMIES));
    // Start on the first squad's first level saved its choice and its perk.
    EXPECT_EQ(store().LoadInt(ConstKeys::CURRENT_SQUAD, -1), 0);
    EXPECT_EQ(store().LoadInt(ConstKeys::CURRENT_SQUAD_LEVEL, -1), 0);
    EXPECT_EQ(store().LoadInt(ConstKeys::COINS, -1), 20);
    EXPECT_EQ(store().LoadEnumList(ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED).size(), 1u);
    EXPECT_TRUE(store().LoadBool(StoreAchievements::ACH_SMOOTH_OPERATOR, false));
    EXPECT_FALSE(store().LoadStringList(ConstKeys::COLLECTION_CARDS).empty());
    LoseTheBattle();
    if (HasFatalFailure()) return;
    const double played = engine::Clock::Now() - startedAt;
    auto* panel = engine::FindObjectOfType<GameoverScreen>();
    ASSERT_NE(panel, nullptr);
    ASSERT_GT(played, 60);
    // The defeat came within the last second simulated.
    const std::string shown = panel->timePlayedTxt->text;
    EXPECT_TRUE(shown == TimeManager::FormatPlaytime(played) ||
                shown == TimeManager::FormatPlaytime(played - 1))
        << shown << " after " << played << " s";
    EXPECT_FALSE(store().LoadBool(ConstKeys::RUN_STARTED, true));

    PressAndLoad("MainMenuButton", "Title");
    AdvanceClock(300);
    const double secondStart = engine::Clock::Now();
    PressAndLoad("NewGameButton", "Selection");  // no run under way: no dialog
    // The lost battle's enemies are forgotten: the next battle chooses anew.
    EXPECT_FALSE(store().HasKey(ConstKeys::CURRENT_BATTLE_ENEMIES));
    EXPECT_FALSE(store().HasKey(ConstKeys::USED_ENEMIES));
    RunFor(0.6f);
    PressAndLoad("StartButton", "Map");
    EnterBattle();
    if (HasFatalFailure()) return;
    // A fresh run: the clock from zero, every member at full health, enemies chosen anew.
    EXPECT_NEAR(TimeManager::Instance->GetTotalPlaytimeSeconds(),
                engine::Clock::Now() - secondStart, 0.25);
    ASSERT_NE(PlayerManager::Instance, nullptr);
    for (const auto& player : PlayerManager::Instance->players) {
        ASSERT_TRUE(player);
        EXPECT_EQ(player->healthBar->currentHealth, player->healthBar->maxHealth)
            << player->gameObject().name();
    }
    EXPECT_TRUE(store().HasKey(ConstKeys::CURRENT_BATTLE_ENEMIES));
}

TEST_F(RunStart, ContinueReopensTheMapWhereTheRunStands) {
    LoadScene("Title");
    PressAndLoad("NewGameButton", "Selection");
    RunFor(0.6f);
    PressAndLoad("StartButton", "Map");
    MapNode* target = map_kit::Node(1, 0);
    ASSERT_NE(target, nullptr);
    const engine::Vec3 at = target->transform().position();
    EnterBattle();
    if (HasFatalFailure()) return;
    EXPECT_EQ(BattleData::currentBattle, BattleData::BATTLE_NORMAL);
    GameManager::Instance->GameWon();
    for (int i = 0; i < 300 && map_kit::ActiveScene() != "Map"; ++i) RunFrames(1);
    for (int i = 0; i < 120 && LevelManager::Instance->isLoading; ++i) RunFrames(1);

    // The app closed and opened again: the title offers Continue.
    ReopenStore();
    LoadScene("Title");
    PressAndLoad("ContinueButton", "Map");
    SquadController* squad = map_kit::Squad();
    ASSERT_NE(squad, nullptr);
    ASSERT_TRUE(squad->currentNode);
    EXPECT_EQ(squad->currentNode.Get(), map_kit::Node(1, 0));
    const engine::Vec3 now = squad->currentNode->transform().position();
    EXPECT_EQ(now.x, at.x);
    EXPECT_EQ(now.y, at.y);
}

}  // namespace
