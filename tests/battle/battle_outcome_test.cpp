// The battle's outcome on the simulated clock: what a victory, a boss victory
// and the run's final victory save and show, the unlocks of a won run, the
// defeat's game-over panel, and Escape, the tutorial and the backgrounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "battle/dice_manager.h"
#include "battle/flow_manager.h"
#include "battle/game_manager.h"
#include "battle/gameover_screen.h"
#include "battle/player.h"
#include "battle/player_manager.h"
#include "combatant_kit.h"
#include "core/achievement_helper.h"
#include "core/battle_data.h"
#include "core/const_keys.h"
#include "core/run_state_rewards.h"
#include "core/game_instance.h"
#include "core/level_manager.h"
#include "core/save_keys.h"
#include "core/store_achievements.h"
#include "core/time_manager.h"
#include "dice_kit.h"
#include "engine/headless/audio_event.h"
#include "engine/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "run/run_finished_canvas.h"
#include "support/app_fixture.h"
#include "support/content_holder.h"

namespace {

using engine::GameObject;
using AudioKind = engine::AudioEvent::Kind;
using Grid = engine::BoolTable3x3;
using Strings = std::vector<std::string>;
using Item = EnhancerData::EnhancerItem;

// Sets just the two fields these tests depend on: the item is matched with the ids saved for the
// run, and the icon is the sprite name that Icons() reads back from the run-end row.
EnhancerDataPtr Enhancer(Item item, const std::string& icon) {
    auto e = std::make_shared<EnhancerData>();
    e->enhancerItem = item;
    e->enhancerIcon = icon;
    return e;
}

// A content holder with three squad members (starting decks of 2, 3 and 4
// cards) and three enhancers in catalogue order; the app managers of the title
// scene (loader with its cross-fade, sounds, play clock); and a battle board
// with the outcome keeper and every panel it drives.
class BattleOutcome : public testing_support::AppFixture {
protected:
    // The content lists are filled before Title loads, and the run starts only once that scene has
    // brought its managers. Play time counts from StartNewRun, so each later RunFor adds to it,
    // the half second inside PlayABit included. battleStarted and RUN_STARTED are set to true so
    // that a test can see whether an ending clears them.
    void SetUp() override {
        AppFixture::SetUp();
        RunFrames(1);
        {
            engine::BuildScope scope;
            content = &testing_support::InertContent(true);
        }
        const char* names[] = {"Knight", "Archer", "Monk"};
        for (size_t i = 0; i < 3; ++i) {
            auto s = std::make_shared<SquadProfile>();
            s->name = s->squadId = names[i];
            s->health = 20;
            // The deck sizes differ so that a card total shows which decks went into it.
            s->cardIds.assign(i + 2, "Strike");
            content->SquadDataList.push_back(s);
        }
        content->EnhancerDataList = {Enhancer(Item::ArcSpark, "arc_icon"),
                                     Enhancer(Item::StoneHand, "stone_icon"),
                                     Enhancer(Item::WarPaint, "paint_icon")};

        RegisterGameScenes();
        LoadScene("Title");
        RunFrames(2);
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with a
        // missing manager.
        ASSERT_NE(LevelManager::Instance, nullptr);
        ASSERT_NE(TimeManager::Instance, nullptr);
        TimeManager::Instance->StartNewRun();
        BattleData::battleStarted = true;
        store().Save(ConstKeys::RUN_STARTED, true);
    }

    // The instance pointer is static and would otherwise carry over into the next test of the same
    // process.
    void TearDown() override {
        GameInstance::Instance = nullptr;  // never awoken, so nothing else clears it
        AppFixture::TearDown();
    }

    // The battle scene as it stands after its creation (so put the saved run
    // in the store first).
    void Build() {
        // The scope stays open until Build returns. GameManager is added before its panels,
        // tutorial and backgrounds exist, so its start-up must not run until they are all
        // assigned; the creation test finds the panels already switched by then. Closing the scope
        // earlier would let it start half wired.
        engine::BuildScope scope;
        auto& root = GameObject::Create("GameManager");
        outcome = &root.AddComponent<GameManager>();
        outcome->victoryScreen = &GameObject::Create("Victory");
        auto& go = GameObject::Create("Gameover");
        panel = &go.AddComponent<GameoverScreen>();
        // Pointers to the panel's own references, so that the loop below assigns the fields
        // themselves and not copies of them.
        engine::Ref<engine::Text>* fields[] = {
            &panel->timePlayedTxt,  &panel->ascensionTxt,      &panel->enemiesKilledTxt,
            &panel->damageDealtTxt, &panel->damageReceivedTxt, &panel->cardsCollectedTxt,
            &panel->diceUsedTxt,    &panel->coinsCollectedTxt};
        for (auto* field : fields)
            *field = &GameObject::Create("Value", &go.transform()).AddComponent<engine::Text>();
        outcome->gameoverScreen = &go;

        auto& end = GameObject::Create("RunFinished");
        runEnd = &end.AddComponent<RunFinishedCanvas>();
        runEnd->statsText =
            &GameObject::Create("Stats", &end.transform()).AddComponent<engine::Text>();
        runEnd->unlockText =
            &GameObject::Create("Unlock", &end.transform()).AddComponent<engine::Text>();
        runEnd->enhancerParent =
            &engine::RectTransform::Of(GameObject::Create("Row", &end.transform()));
        // This screen is hidden by hand, while Victory and Gameover are left active: the creation
        // test expects GameManager to hide those two itself.
        end.SetActive(false);
        outcome->runFinishedCanvas = &end;

        outcome->tutorialCanvas = &GameObject::Create("Tutorial");
        // One background for each map of the run, picked by runCount from 0 to 2.
        for (int i = 0; i < 3; ++i)
            outcome->backgrounds.emplace_back(&GameObject::Create("Background"));

        flow = &GameObject::Create("Flow").AddComponent<FlowManager>();
        line = &GameObject::Create("PlayerManager").AddComponent<PlayerManager>();
        for (size_t i = 0; i < 3; ++i) {
            Player& p = combatant_kit::Make<Player>(content->SquadDataList[i]->name);
            p.squadProfile = content->SquadDataList[i];
            // Healths of 11, 12 and 13 out of 20 tell the members apart: a victory must save 11 as
            // "KnightHealth", 12 as "ArcherHealth" and 13 as "MonkHealth", so a mix-up between
            // members shows at once.
            p.healthBar->Init(static_cast<int>(11 + i), 20);
            line->players.emplace_back(&p);
        }
        line->players[0]->isLeader = true;
        dice = &dice_kit::Manager(0.1f);
    }

    // Two dice on the row, then this battle's face counts 1..6 as given.
    void PlayABit(std::array<int, 6> faces) {
        // The roll is given half a second before the counts are written, so whatever it may have
        // counted by itself is replaced by the given numbers. The two dice stay on the row, which
        // lets a test see whether an ending clears them.
        dice->RollDice(2, 0, nullptr);
        RunFor(0.5f);
        int* counts[] = {&flow->OneCount,  &flow->TwoCount,  &flow->ThreeCount,
                         &flow->FourCount, &flow->FiveCount, &flow->SixCount};
        for (size_t i = 0; i < 6; ++i) *counts[i] = faces[i];
    }

    std::string Scene() const { return engine::SceneManager::Instance().ActiveSceneName(); }
    // Runs the loader's sequence out; true when it ended on the map.
    bool ReachesMap() {
        // The limit of 300 frames turns a load that never arrives into a failed test instead of an
        // endless loop.
        for (int i = 0; i < 300 && Scene() != "Map"; ++i) RunFrames(1);
        return Scene() == "Map";
    }
    // Sprite names in the order of the row's children, so a comparison also checks the order in
    // which the icons were added. Children without an image are passed over.
    Strings Icons() const {
        Strings icons;
        for (engine::Transform* child : runEnd->enhancerParent->transform().children())
            if (auto* image = child->gameObject().GetComponent<engine::UiImage>())
                icons.push_back(image->spriteName);
        return icons;
    }

    // None of these is owned here. SetUp fills content and Build the rest, and a further Build
    // points them at the new board. Once a test has destroyed an object, its pointer must not be
    // used until Build has run again.
    GameInstance* content = nullptr;
    GameManager* outcome = nullptr;
    GameoverScreen* panel = nullptr;
    RunFinishedCanvas* runEnd = nullptr;
    FlowManager* flow = nullptr;
    PlayerManager* line = nullptr;
    DiceManager* dice = nullptr;
};

TEST_F(BattleOutcome, CreationPreparesTheSceneFromTheSavedRun) {
    struct Case {
        bool tutorialShown;
        int currentRun;
        bool tutorialActive;
        int backgroundShown;  // -1: none
    };
    // A map past the run's three is a damaged save, read as the last.
    const Case cases[] = {{false, 0, true, 0}, {true, 2, false, 2}, {true, 3, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("run " + std::to_string(c.currentRun));
        // The store is written before Build because creation reads it. The three totals are
        // different numbers, so one loaded into the wrong field would be noticed.
        store().Save(ConstKeys::HAS_TUTORIAL_SHOWN, c.tutorialShown);
        store().Save(ConstKeys::CURRENT_RUN, c.currentRun);
        store().Save(ConstKeys::CURRENT_BATTLE_STATUS, true);
        store().Save(ConstKeys::BATTLE_DATA_DAMAGE_DEALT, 41);
        store().Save(ConstKeys::BATTLE_DATA_DAMAGE_RECEIVED, 17);
        store().Save(ConstKeys::BATTLE_DATA_DICE_USED, 9);
        Build();
        EXPECT_EQ(GameManager::Instance, outcome);
        // Saved runs 0 and 2 are kept as they are, and 3 becomes 2, the last valid index into the
        // three backgrounds.
        EXPECT_EQ(outcome->runCount, std::min(c.currentRun, 2));
        EXPECT_EQ(outcome->tutorialCanvas->activeSelf(), c.tutorialActive);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(outcome->backgrounds[static_cast<size_t>(i)]->activeSelf(),
                      i == c.backgroundShown)
                << "background " << i;
        EXPECT_FALSE(outcome->victoryScreen->activeSelf());
        EXPECT_FALSE(outcome->gameoverScreen->activeSelf());
        // True was saved above and is also the fallback here, so this passes only if creation
        // itself wrote false. A battle that has just been entered is not yet won.
        EXPECT_FALSE(store().LoadBool(ConstKeys::CURRENT_BATTLE_STATUS, true));
        EXPECT_EQ(BattleData::totalDamageDealt, 41);
        EXPECT_EQ(BattleData::totalDamageTaken, 17);
        EXPECT_EQ(BattleData::diceUsed, 9);

        // In the first case the saved flag is still false, so closing the tutorial has to be what
        // sets it.
        outcome->CloseTutorialBtn();
        EXPECT_TRUE(store().LoadBool(ConstKeys::HAS_TUTORIAL_SHOWN, false));

        // A second keeper in the same scene removes itself.
        GameManager* copy = nullptr;
        {
            engine::BuildScope scope;
            copy = &GameObject::Create("Copy").AddComponent<GameManager>();
        }
        // Checked as soon as the scope has closed and before a frame runs: the newcomer must not
        // take over the instance even for the time until it is gone.
        EXPECT_EQ(GameManager::Instance, outcome);
        // The reference turns empty when its object is destroyed, which the raw pointer can't
        // show. The removal is looked for after one frame.
        engine::Ref<GameManager> copyRef(copy);
        RunFrames(1);
        EXPECT_FALSE(copyRef);

        // The instance has to be cleared before the next case builds its board, or that board's
        // keeper would count as a second one and remove itself.
        engine::Destroy(&outcome->gameObject());
        RunFrames(1);
        EXPECT_EQ(GameManager::Instance, nullptr);
    }
}

// Totals already in the store must be carried on, not replaced. Damage dealt starts at 30 and
// gains 12, giving 42; normal battles go from 2 to 3; the ones count from 5 plus 1 to 6, and the
// sixes from 1 plus 3 to 4. Damage taken, dice used and the twos have nothing saved and start from
// 0.
TEST_F(BattleOutcome, VictorySavesTheBattleAndReturnsToTheMapAfterOneSecond) {
    BattleData::currentBattle = BattleData::BATTLE_NORMAL;
    store().Save(ConstKeys::CURRENT_BATTLE_ENEMIES, Strings{"RatId"});
    store().SaveJson(ConstKeys::MAP_SAVE_DATA, nlohmann::json::object());
    store().Save(ConstKeys::BATTLE_NORMAL_FINISHED, 2);
    store().Save(ConstKeys::BATTLE_DATA_DAMAGE_DEALT, 30);
    store().Save(ConstKeys::RUN_ONE_COUNT, 5);
    store().Save(ConstKeys::RUN_SIX_COUNT, 1);
    store().Save(StoreAchievements::ACH_ELITE_SLAYER, 4);  // not above 4
    Build();
    outcome->Init(*line->players[0]);
    PlayABit({1, 2, 0, 0, 0, 3});
    BattleData::totalDamageDealt += 12;
    BattleData::totalDamageTaken += 4;
    BattleData::diceUsed += 6;
    RunFor(4.5f);  // five seconds of play in all

    outcome->GameWon();
    outcome->Gameover();  // the battle is already over
    EXPECT_TRUE(outcome->gameWon());
    EXPECT_FALSE(outcome->gameover());

    struct Saved {
        const char* key;
        int value;
    };
    const Saved ints[] = {
        {ConstKeys::BATTLE_DATA_DAMAGE_DEALT, 42},
        {ConstKeys::BATTLE_DATA_DAMAGE_RECEIVED, 4},
        {ConstKeys::BATTLE_DATA_DICE_USED, 6},
        {ConstKeys::BATTLE_NORMAL_FINISHED, 3},
        {ConstKeys::RUN_ONE_COUNT, 6},
        {ConstKeys::RUN_TWO_COUNT, 2},
        {ConstKeys::RUN_THREE_COUNT, 0},
        {ConstKeys::RUN_SIX_COUNT, 4},
        {"KnightHealth", 11},
        {"ArcherHealth", 12},
        {"MonkHealth", 13},
    };
    // The fallback of -99 matches no expected value, so a key that was never written fails. This
    // matters for RUN_THREE_COUNT, which must be saved even though it is 0.
    for (const Saved& s : ints) EXPECT_EQ(store().LoadInt(s.key, -99), s.value) << s.key;
    EXPECT_TRUE(store().LoadBool(ConstKeys::CURRENT_BATTLE_STATUS, false));
    // The won battle's enemy list is dropped; after a defeat it stays, as the defeat test checks.
    EXPECT_FALSE(store().HasKey(ConstKeys::CURRENT_BATTLE_ENEMIES));
    EXPECT_TRUE(store().HasKey(ConstKeys::MAP_SAVE_DATA)) << "only a boss victory deletes the map";
    // A normal victory must leave the run number and the elite count unwritten, not merely
    // unchanged.
    EXPECT_FALSE(store().HasKey(ConstKeys::CURRENT_RUN));
    EXPECT_FALSE(store().HasKey(ConstKeys::BATTLE_ELITE_FINISHED));
    EXPECT_TRUE(store().LoadBool(ConstKeys::RUN_STARTED, false));
    EXPECT_TRUE(BattleData::battleStarted) << "the map opens the rewards";
    // The rewards are owed from this commit on, whenever the map next opens.
    const auto owed = RunState::PendingRewards();
    // Stops the test here if nothing is owed, since the lines below read through the optional.
    ASSERT_TRUE(owed.has_value());
    EXPECT_EQ(owed->battleKind, BattleData::BATTLE_NORMAL);
    EXPECT_TRUE(owed->cardsPending && owed->coinsPending);
    // A normal battle owes cards and coins alone: no key, no smith and no health. Nothing has been
    // drawn yet either, as the map is still to open.
    EXPECT_FALSE(owed->drawn || owed->key || owed->smith || owed->health > 0);
    // The play time so far is saved, and the clock runs on over the map.
    EXPECT_EQ(store().LoadString(ConstKeys::BATTLE_DATA_TIME), "00:00:05");
    // The half second in PlayABit and the 4.5 s after it.
    EXPECT_NEAR(store().LoadDouble(TimeManager::TIME_KEY, -1), 5.0, 1e-3);
    EXPECT_TRUE(TimeManager::Instance->IsRunning());

    // Lists are compared in order, so the order of reporting is checked as well. The elite
    // achievement is absent because its saved count of 4 is too low; the next test saves 5 and
    // gets it.
    EXPECT_EQ(AchievementHelper::Reported(),
              (Strings{StoreAchievements::ACH_ON_A_ROLL, StoreAchievements::ACH_FIRST_BLOOD}));
    EXPECT_EQ(audio.Count(AudioKind::PlayOneShot, "Win"), 1);
    EXPECT_EQ(audio.Count(AudioKind::PlayOneShot, "Gameover"), 0);
    EXPECT_EQ(haptics.Count(engine::HapticPreset::Success), 1);
    EXPECT_EQ(haptics.Count(engine::HapticPreset::Failure), 0);
    EXPECT_FALSE(outcome->gameoverScreen->activeSelf());
    RunFrames(1);
    EXPECT_TRUE(dice->GetDice().empty());

    // The single frame run above counts towards the delay. With 0.9 s more the wait is still short
    // of one second, and the next 0.1 s takes it past.
    RunFor(0.9f);
    EXPECT_FALSE(LevelManager::Instance->isLoading) << "the map waits one second";
    RunFor(0.1f);
    EXPECT_TRUE(LevelManager::Instance->isLoading);
    EXPECT_TRUE(ReachesMap());
}

TEST_F(BattleOutcome, AnEarnedElitePendingFlagAndASpoiltOneReportAsTheyStand) {
    BattleData::currentBattle = BattleData::BATTLE_ELITE;
    store().Save(StoreAchievements::ACH_ELITE_SLAYER, 5);
    Build();
    // Saved after Build so that creation can't overwrite it. The other victories report this
    // achievement without saving anything for it, so the false is what keeps it out of the list
    // below.
    store().Save(StoreAchievements::ACH_ON_A_ROLL, false);  // a squad member was hit
    outcome->GameWon();
    EXPECT_EQ(AchievementHelper::Reported(),
              (Strings{StoreAchievements::ACH_FIRST_BLOOD, StoreAchievements::ACH_ELITE_SLAYER}));
    EXPECT_EQ(store().LoadInt(ConstKeys::BATTLE_ELITE_FINISHED, 0), 1);
}

// With no run number saved the run counts as 0, so this victory makes it 1, both in the keeper and
// in the store. The map is deleted, but RUN_STARTED stays true and no difficulty is unlocked,
// since that belongs to the end of the run.
TEST_F(BattleOutcome, FirstBossVictoryAdvancesTheRunAndDeletesTheMap) {
    BattleData::currentBattle = BattleData::BATTLE_BOSS;
    store().SaveJson(ConstKeys::MAP_SAVE_DATA, nlohmann::json::object());
    Build();
    PlayABit({0, 0, 0, 0, 2, 0});
    outcome->GameWon();

    EXPECT_EQ(outcome->runCount, 1);
    EXPECT_EQ(store().LoadInt(ConstKeys::CURRENT_RUN, -1), 1);
    EXPECT_FALSE(store().HasKey(ConstKeys::MAP_SAVE_DATA));
    EXPECT_EQ(store().LoadInt(ConstKeys::BATTLE_BOSS_FINISHED, 0), 1);
    EXPECT_EQ(store().LoadInt(ConstKeys::RUN_FIVE_COUNT, -1), 2);
    EXPECT_EQ(store().LoadInt("MonkHealth", -1), 13);
    EXPECT_TRUE(store().LoadBool(ConstKeys::RUN_STARTED, false));
    EXPECT_FALSE(outcome->runFinishedCanvas->activeSelf());
    EXPECT_FALSE(store().HasKey(ConstKeys::DIFFICULTY_KEY)) << "the run goes on";
    EXPECT_TRUE(ReachesMap());
}

// CURRENT_RUN goes from 2 to 3, which ends the run in place of returning to the map. Progress
// belonging to the run, such as face counts and healths, is removed, while the difficulty grid is
// kept and extended.
TEST_F(BattleOutcome, ThirdBossVictoryEndsTheRunOnTheRunEndScreen) {
    BattleData::currentBattle = BattleData::BATTLE_BOSS;
    store().Save(ConstKeys::CURRENT_RUN, 2);
    store().Save(ConstKeys::CURRENT_SQUAD, 0);
    store().Save(ConstKeys::CURRENT_SQUAD_LEVEL, 0);
    store().Save(ConstKeys::DIFFICULTY_KEY, Grid{{{true, false, false}, {}, {}}});
    store().Save(ConstKeys::BATTLE_DATA_ENEMIES_KILLED, 9);
    store().Save(ConstKeys::BATTLE_DATA_COINS_COLLECTED, 120);
    store().Save(ConstKeys::INVENTORY, Strings{"Guard", "Heal_upgraded"});
    store().Save("Archer", Strings{"Strike"});  // replaces the starting three
    // Gained in another order than the catalogue's; StoneHand was never gained.
    store().SaveEnumList(ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED,
                         {static_cast<int>(Item::WarPaint), static_cast<int>(Item::ArcSpark)});
    // One flag is saved as false and the other as true; of the two, only the true one may appear
    // among the reported achievements.
    store().Save(StoreAchievements::ACH_SMOOTH_OPERATOR, false);
    store().Save(StoreAchievements::ACH_CLEAN_SWEEP, true);
    Build();
    PlayABit({3, 3, 3, 3, 3, 3});
    BattleData::totalDamageDealt = 250;
    // With PlayABit's half second the clock stands at 60.5 s, which the statistics show as
    // 00:01:00: the fraction is dropped.
    RunFor(60.0f);

    outcome->GameWon();

    EXPECT_EQ(store().LoadInt(ConstKeys::CURRENT_RUN, -1), 3);
    EXPECT_FALSE(store().LoadBool(ConstKeys::RUN_STARTED, true));
    EXPECT_FALSE(TimeManager::Instance->IsRunning()) << "the run is over";
    for (const char* key : {ConstKeys::RUN_ONE_COUNT, ConstKeys::RUN_SIX_COUNT, "KnightHealth"})
        EXPECT_FALSE(store().HasKey(key)) << key;
    // Rows are squads and columns are levels. Squad 0 won at level 0, which opens level 1 in its
    // own row and level 0 in the row of squad 1.
    EXPECT_EQ(store().LoadBoolTable(ConstKeys::DIFFICULTY_KEY),
              (Grid{{{true, true, false}, {true, false, false}, {}}}));
    EXPECT_EQ(AchievementHelper::Reported(),
              (Strings{"ACH_ON_A_ROLL", "ACH_FIRST_BLOOD", "ACH_MASTER_STRATEGIST",
                       "ACH_TACTICAL_TAKEDOWN", "ACH_CLEAN_SWEEP", "ACH_BOSS_BREAKER",
                       "ACH_SHADOWS_JOURNEY"}));

    ASSERT_TRUE(outcome->runFinishedCanvas->activeSelf());
    RunFrames(1);
    EXPECT_EQ(Icons(), (Strings{"arc_icon", "paint_icon"}));
    // Cards: 2 + 1 (saved deck) + 4 + 2 spare.
    EXPECT_EQ(runEnd->statsText->text, outcome->EndGameStats("00:01:00", 0, 9, 250, 0, 9, 0, 120));
    EXPECT_EQ(runEnd->unlockText->text, "New difficulty unlocked!\nNew squad unlocked!\n");
    EXPECT_EQ(dice->GetDice().size(), 2u) << "the board stays behind the screen";
    // Unlike a victory that leads back to the map, the end of the run plays no win sound.
    EXPECT_EQ(audio.Count(AudioKind::PlayOneShot, "Win"), 0);
    RunFor(2.0f);
    // An ordinary victory starts loading the map after one second, so two seconds without a load
    // show that this screen waits for the player.
    EXPECT_FALSE(LevelManager::Instance->isLoading);
}

// Calls the two run-end steps directly, without a victory, so one board serves all cases. Winning
// squad s at level l opens the next level in row s and the first level in row s + 1, where these
// exist. The won cell is opened too, without a message: squad 1 at level 0 turns {false, true,
// false} into {true, true, false} and announces just the new squad.
TEST_F(BattleOutcome, AWonRunUnlocksTheNextLevelAndSquadAndReportsTheSquadsAchievements) {
    struct Case {
        int squad, level;
        Grid before, after;
        std::string message;
        Strings reported;
        // The value is written in the cases won at level 2, the last one: squad 0 leaves 1 there,
        // and squad 2 leaves 3 and also reports the achievement. The key is deleted before each
        // case, so these numbers don't build up from one case to the next.
        int legend;  // "ACH_ROGUE_LEGEND" afterwards, -1: not written
    };
    const std::string level = "New difficulty unlocked!\n";
    const std::string squad = "New squad unlocked!\n";
    const Grid start{{{true, false, false}, {}, {}}};
    const Grid all{{{true, true, true}, {true, true, true}, {true, true, true}}};
    const Case cases[] = {
        {1,
         0,
         start,
         {{{true, false, false}, {true, true, false}, {true, false, false}}},
         level + squad,
         {"ACH_SILENT_BUT_DEADLY"},
         -1},
        // Cells already open give no line.
        {1,
         0,
         {{{true, false, false}, {false, true, false}, {}}},
         {{{true, false, false}, {true, true, false}, {true, false, false}}},
         squad,
         {"ACH_SILENT_BUT_DEADLY"},
         -1},
        {0, 1, start, {{{true, true, true}, {true, false, false}, {}}}, level + squad, {}, -1},
        {0, 2, all, all, "", {}, 1},
        {2, 2, all, all, "", {"ACH_ROGUE_LEGEND"}, 3},
        // No grid saved yet: every cell reads locked.
        {2, 0, {}, {{{}, {}, {true, true, false}}}, level, {"ACH_STORM_UNLEASHED"}, -1},
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE("squad " + std::to_string(c.squad) + " level " + std::to_string(c.level));
        // An empty grid means that no key is saved. It has to be deleted, because the case before
        // left its own grid in the store.
        if (c.before == Grid{})
            store().DeleteKey(ConstKeys::DIFFICULTY_KEY);
        else
            store().Save(ConstKeys::DIFFICULTY_KEY, c.before);
        store().DeleteKey(StoreAchievements::ACH_ROGUE_LEGEND);
        store().Save(ConstKeys::CURRENT_SQUAD, c.squad);
        store().Save(ConstKeys::CURRENT_SQUAD_LEVEL, c.level);
        // The message and the reported list would otherwise still hold the entries of the case
        // before.
        outcome->unlockMessage.clear();
        AchievementHelper::ClearReported();

        outcome->UnlockNextDifficulty();
        outcome->CompleteRunAchievements();

        EXPECT_EQ(store().LoadBoolTable(ConstKeys::DIFFICULTY_KEY), c.after);
        EXPECT_EQ(outcome->unlockMessage, c.message);
        EXPECT_EQ(AchievementHelper::Reported(), c.reported);
        EXPECT_EQ(store().LoadInt(StoreAchievements::ACH_ROGUE_LEGEND, -1), c.legend);
    }
}

// Plays 90 s in all, the half second in PlayABit and 89.5 s here, then ends the battle three times
// over. Just the first call may count: one sound, one haptic, one rise of the finished count, and
// nothing from the late victory.
TEST_F(BattleOutcome, DefeatShowsTheRunStatisticsOnce) {
    BattleData::currentBattle = BattleData::BATTLE_ELITE;
    store().Save(ConstKeys::BATTLE_ELITE_FINISHED, 1);
    store().Save(ConstKeys::BATTLE_DATA_ENEMIES_KILLED, 4);
    store().Save(ConstKeys::BATTLE_DATA_COINS_COLLECTED, 33);
    store().Save(ConstKeys::INVENTORY, Strings{"Guard"});
    store().Save("Monk", Strings{"Strike", "Guard"});
    store().Save(ConstKeys::CURRENT_BATTLE_ENEMIES, Strings{"RatId"});
    Build();
    PlayABit({1, 1, 1, 1, 1, 1});
    BattleData::totalDamageDealt = 70;
    BattleData::totalDamageTaken = 25;
    BattleData::diceUsed = 14;
    RunFor(89.5f);

    outcome->Gameover();
    outcome->Gameover();
    outcome->GameWon();
    EXPECT_TRUE(outcome->gameover());
    EXPECT_FALSE(outcome->gameWon());

    ASSERT_TRUE(outcome->gameoverScreen->activeSelf());
    // Listed in the order of the expected strings below: time, difficulty, enemies, damage dealt,
    // damage taken, cards, dice and coins.
    const engine::Ref<engine::Text> labels[] = {panel->timePlayedTxt,     panel->ascensionTxt,
                                                panel->enemiesKilledTxt,  panel->damageDealtTxt,
                                                panel->damageReceivedTxt, panel->cardsCollectedTxt,
                                                panel->diceUsedTxt,       panel->coinsCollectedTxt};
    Strings shown;
    for (const auto& label : labels) shown.push_back(label->text);
    // Cards: 2 + 3 + 2 (saved deck) + 1 spare.
    EXPECT_EQ(shown, (Strings{"00:01:30", "0", "4", "70", "25", "8", "14", "33"}));

    // A lost battle counts as finished too, so 1 becomes 2.
    EXPECT_EQ(store().LoadInt(ConstKeys::BATTLE_ELITE_FINISHED, 0), 2);
    EXPECT_EQ(store().LoadInt(ConstKeys::BATTLE_DATA_DAMAGE_DEALT, 0), 70);
    EXPECT_FALSE(store().LoadBool(ConstKeys::RUN_STARTED, true));
    EXPECT_FALSE(BattleData::battleStarted);
    EXPECT_FALSE(TimeManager::Instance->IsRunning());
    // The clock has stopped, and the whole 90 s are saved.
    EXPECT_NEAR(store().LoadDouble(TimeManager::TIME_KEY, -1), 90.0, 1e-3);
    // The victory that came after changed nothing.
    EXPECT_FALSE(store().LoadBool(ConstKeys::CURRENT_BATTLE_STATUS, true));
    EXPECT_TRUE(store().HasKey(ConstKeys::CURRENT_BATTLE_ENEMIES));
    // PlayABit gave each face a count of 1, but a defeat doesn't add the battle's faces to the
    // run, so the key stays missing.
    EXPECT_FALSE(store().HasKey(ConstKeys::RUN_ONE_COUNT));
    EXPECT_TRUE(AchievementHelper::Reported().empty());
    EXPECT_EQ(audio.Count(AudioKind::PlayOneShot, "Gameover"), 1);
    EXPECT_EQ(audio.Count(AudioKind::PlayOneShot, "Win"), 0);
    EXPECT_EQ(haptics.Count(engine::HapticPreset::Failure), 1);
    EXPECT_EQ(haptics.Count(engine::HapticPreset::Success), 0);
    RunFrames(1);
    EXPECT_TRUE(dice->GetDice().empty());
    RunFor(2.0f);
    EXPECT_FALSE(LevelManager::Instance->isLoading) << "the panel stays";
}

// The endings come in this order for a reason: Escape in a running battle changes the scene and
// takes the board with it, so that case has to be last. The two before it must still find Title
// active after the key press.
TEST_F(BattleOutcome, EscapeLeavesForTheMapOnlyWhileTheBattleRuns) {
    enum class Ending { Won, Lost, None };
    for (Ending ending : {Ending::Won, Ending::Lost, Ending::None}) {
        SCOPED_TRACE(static_cast<int>(ending));
        Build();
        if (ending == Ending::Won) outcome->GameWon();
        if (ending == Ending::Lost) outcome->Gameover();
        // Read after the ending but before the key, so the comparison below shows what Escape
        // alone changes.
        const bool started = BattleData::battleStarted;
        const bool status = store().LoadBool(ConstKeys::CURRENT_BATTLE_STATUS, false);

        PressKey(engine::Key::Escape);
        RunFrames(2);
        if (ending != Ending::None) {
            EXPECT_EQ(Scene(), "Title");
            // The old keeper has to go before the next round, or the new one from Build would
            // remove itself as a second copy.
            engine::Destroy(&outcome->gameObject());
            RunFrames(1);
            continue;
        }
        // At once, without the loader or a save.
        EXPECT_EQ(Scene(), "Map");
        EXPECT_FALSE(LevelManager::Instance->isLoading);
        EXPECT_EQ(BattleData::battleStarted, started);
        // The fallback is true here and false above, so a key that was missing or deleted would
        // make the two values differ.
        EXPECT_EQ(store().LoadBool(ConstKeys::CURRENT_BATTLE_STATUS, true), status);
    }
}

// Coins a battle gives before it ends (CopperGears) come with its victory
// only: an escape, a defeat or the battle entered again gives none of them.
TEST_F(BattleOutcome, CoinsWonInBattleArePaidWithTheVictoryAlone) {
    enum class Ending { Won, Lost, Escaped };
    for (Ending ending : {Ending::Won, Ending::Lost, Ending::Escaped}) {
        SCOPED_TRACE(static_cast<int>(ending));
        // Saved afresh in each round, so the 13 coins after the win don't carry over into the
        // defeat.
        store().Save(ConstKeys::COINS, 10);
        // Creation must drop these 6. If they were kept, the check after Build would fail before
        // any ending is reached.
        BattleData::coinsWon = 6;  // from a battle left before
        Build();
        EXPECT_EQ(BattleData::coinsWon, 0) << "a battle entered starts with none";
        BattleData::coinsWon = 3;
        if (ending == Ending::Won) outcome->GameWon();
        if (ending == Ending::Lost) outcome->Gameover();
        if (ending == Ending::Escaped) PressKey(engine::Key::Escape);
        RunFrames(2);
        // Only the victory adds the 3 coins to the 10 in the store, giving 13.
        EXPECT_EQ(store().LoadInt(ConstKeys::COINS, 0), ending == Ending::Won ? 13 : 10);
        if (ending == Ending::Escaped) {
            EXPECT_EQ(Scene(), "Map");
        }
        // The escape, last, took the battle's scene with it.
        if (ending != Ending::Escaped) engine::Destroy(&outcome->gameObject());
        RunFrames(1);
    }
}

TEST_F(BattleOutcome, StatisticsTextHasEightLinesAndNoTrailingBreak) {
    Build();
    // The arguments are given in the order the lines are printed, and apart from the difficulty of
    // 0 the numbers all differ, so two swapped values would show. The time goes in as finished
    // text.
    const std::string text = outcome->EndGameStats("01:02:03", 0, 5, 60, 7, 12, 40, 99);
    EXPECT_EQ(text,
              "Play time: 01:02:03\nDifficulty: 0\nEnemies defeated: 5\nDamage dealt: 60\n"
              "Damage taken: 7\nCards collected: 12\nDice used: 40\nCoins collected: 99");
}

}  // namespace
