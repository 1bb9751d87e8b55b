// The title screen through the pointer: Continue only while a run is under
// way, New Game straight to the selection on a first start and after a "yes"
// on a run, which wipes exactly the run's keys; "no" changes nothing.
#include "run/title_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "core/battle_data.h"
#include "core/const_keys.h"
#include "core/dialog_box.h"
#include "core/game_instance.h"
#include "core/level_manager.h"
#include "core/save_keys.h"
#include "core/time_manager.h"
#include "engine/scene_manager.h"
#include "engine/world.h"
#include "support/app_fixture.h"
#include "support/kill_loop.h"
#include "support/object_lookup.h"

namespace {

using testing_support::Centre;

// SeedRunEverywhere writes these by hand and the wipe test looks them up here, because kSaveKeys
// does not cover them. Another such key goes unchecked until it has a row in this list.
constexpr const char* kUnusedRunKeys[] = {"CurrentBattle", "Health", "HealthKey", "BattleDataLevel",
                                          "BattleDataCardsCollected"};

// The tests press buttons by object name and judge the outcome by comparing dumps of the whole
// store, so a key changed by accident shows up as well as the expected ones.
class TitleTest : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        RegisterGameScenes();
    }
    // Also a hidden one, on the title's canvas.
    engine::GameObject* Find(const char* name) {
        // Starts from the canvas because the button itself may be inactive. Gives null when the
        // title is not the open scene.
        engine::GameObject* canvas = engine::World::Instance().Find("TitleCanvas");
        return canvas ? testing_support::Child(*canvas, name) : nullptr;
    }
    // Looks the button up in the world, not through Find, so a hidden button fails here. The
    // ASSERT leaves only this helper: the calling test runs on, and its own checks must catch the
    // missing press.
    void Press(const char* name) {
        engine::GameObject* g = engine::World::Instance().Find(name);
        ASSERT_NE(g, nullptr) << name << " is not on screen";
        Click(Centre(*g));
    }
    // Waits at most 240 frames, 4 seconds at 60 per second, and does not fail by itself when the
    // load hangs. Callers check Scene() afterwards.
    void FinishLoad() {
        for (int i = 0; i < 240 && LevelManager::Instance->isLoading; ++i) RunFrames(1);
    }
    std::string Scene() const { return engine::SceneManager::Instance().ActiveSceneName(); }
    const std::vector<SquadProfilePtr>& Members() { return GameInstance::Instance->SquadDataList; }

    // A run under way: every key of the store's vocabulary, each member's own
    // keys and the keys only New Game names, each with a value of its type.
    void SeedRunEverywhere() { SeedRunEverywhere(store()); }
    void SeedRunEverywhere(engine::SaveStore& s) {
        // The switch has no default: a value type without a case would leave its keys unwritten,
        // and a dump comparison cannot notice a key that was never there.
        for (const SaveKeyInfo& k : kSaveKeys) {
            switch (k.type) {
                case SaveValueType::Int:
                    s.Save(k.key, 7);
                    break;
                case SaveValueType::Flag:
                    s.Save(k.key, true);
                    break;
                case SaveValueType::Float:
                    s.Save(k.key, -12.5f);
                    break;
                case SaveValueType::Double:
                    s.Save(k.key, 321.0);
                    break;
                case SaveValueType::Text:
                    s.Save(k.key, "00:05:21");
                    break;
                case SaveValueType::TextList:
                    s.Save(k.key, engine::StringList{"a", "b"});
                    break;
                case SaveValueType::EnhancerList:
                    s.SaveEnumList(k.key, {1, 2});
                    break;
                case SaveValueType::FlagTable3x3:
                    s.Save(k.key,
                           engine::BoolTable3x3{{{true, true, false}, {true, false, false}, {}}});
                    break;
                case SaveValueType::MapRecord:
                case SaveValueType::Record:
                    s.SaveJson(k.key, {{"layers", 10}});
                    break;
            }
        }
        // These keys are built from each member's id. GameInstance must exist by now, so tests
        // open a game scene before they seed.
        for (const auto& m : Members()) {
            s.Save(SquadHealthKey(m->squadId), 3);
            s.Save(SquadDeckKey(m->squadId), engine::StringList{"strike_upgraded"});
            for (int slot = 0; slot < 3; ++slot) s.Save(SquadSlotLockKey(m->squadId, slot), false);
        }
        for (const char* key : kUnusedRunKeys) s.Save(key, 1);
        // Written after the loop, so the run counts as started whatever value the loop gave this
        // key.
        s.Save(ConstKeys::RUN_STARTED, true);
    }
    // The map sorts the rows by key, so two dumps compare equal whatever order Snapshot returns
    // them in. Takes the store as an argument so that the kill test can dump a reopened one.
    static std::map<std::string, std::string> Dump(const engine::SaveStore& s) {
        auto rows = s.Snapshot();
        return {rows.begin(), rows.end()};
    }
    std::map<std::string, std::string> Dump() { return Dump(store()); }
};

TEST_F(TitleTest, AFirstStartGoesFromNewGameToTheSelectionWithoutADialog) {
    LoadScene("Title");
    // Find is used because the button is expected to be there but hidden.
    EXPECT_FALSE(Find("ContinueButton")->activeInHierarchy());
    Press("NewGameButton");
    EXPECT_FALSE(DialogBox::Instance->AwaitsPress());
    ASSERT_TRUE(LevelManager::Instance->isLoading);
    FinishLoad();
    EXPECT_EQ(Scene(), "Selection");
    // No run to continue before a squad is started; its clock is at zero and running.
    EXPECT_FALSE(store().LoadBool(ConstKeys::RUN_STARTED, true));
    // The fallback of -1 differs from the expected 0, so a missing key fails too: the new run has
    // to write its clock, not merely delete the old one.
    EXPECT_EQ(store().LoadDouble(TimeManager::TIME_KEY, -1), 0.0);
    EXPECT_TRUE(TimeManager::Instance->IsRunning());
}

TEST_F(TitleTest, NoOnTheDialogLeavesEveryKeyAsItWas) {
    OpenGameScene("Title");
    // The order matters: the first opening provides the members whose keys are seeded, and the
    // second lets the title read the seeded run and show Continue.
    SeedRunEverywhere();
    LoadScene("Title");
    ASSERT_TRUE(Find("ContinueButton")->activeInHierarchy());
    // Taken after the title has loaded, so anything the load itself writes is not blamed on the
    // dialog.
    const auto before = Dump();
    Press("NewGameButton");
    ASSERT_TRUE(DialogBox::Instance->AwaitsPress());
    // Lets the dialog finish appearing before its button is pressed.
    RunFor(DialogBox::kShowSeconds);
    Press("NegativeButton");
    RunFor(0.5f);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Cancelled"), 1);
    EXPECT_FALSE(DialogBox::Instance->dialogObj->activeInHierarchy());
    EXPECT_FALSE(LevelManager::Instance->isLoading);
    EXPECT_EQ(Scene(), "Title");
    EXPECT_EQ(Dump(), before);
}

TEST_F(TitleTest, YesDeletesExactlyTheRunsKeysAndKeepsEveryOther) {
    OpenGameScene("Title");
    SeedRunEverywhere();
    store().Save("LocalizationLanguage", "en");
    // The battle counters are static members in memory, which no dump of the store shows. They get
    // values here so that their reset can be seen below.
    BattleData::battleStarted = true;
    BattleData::totalDamageDealt = BattleData::totalDamageTaken = BattleData::diceUsed = 9;
    LoadScene("Title");
    const auto before = Dump();
    Press("NewGameButton");
    RunFor(DialogBox::kShowSeconds);
    Press("PositiveButton");
    ASSERT_TRUE(LevelManager::Instance->isLoading);
    // Taken before the load is finished: the wipe has to be complete once the press is handled,
    // and the selection has had no time to write keys of its own.
    const auto after = Dump();

    // The run's keys are those the vocabulary says live for one run, and those
    // only New Game still names.
    auto wiped = [](const std::string& key) {
        return std::any_of(kSaveKeys.begin(), kSaveKeys.end(),
                           [&](const SaveKeyInfo& k) {
                               return k.key == key && k.lifetime == SaveKeyLifetime::Run;
                           }) ||
               std::find(std::begin(kUnusedRunKeys), std::end(kUnusedRunKeys), key) !=
                   std::end(kUnusedRunKeys);
    };
    for (const auto& [key, value] : before) {
        SCOPED_TRACE(key);
        // Member keys are in no fixed list, so each is compared with the names built from every
        // member's id: health, deck and three slot locks.
        const bool memberKey = std::any_of(Members().begin(), Members().end(), [&](const auto& m) {
            return key == SquadHealthKey(m->squadId) || key == SquadDeckKey(m->squadId) ||
                   key == SquadSlotLockKey(m->squadId, 0) ||
                   key == SquadSlotLockKey(m->squadId, 1) || key == SquadSlotLockKey(m->squadId, 2);
        });
        // Three outcomes are possible: a run key is gone, the two keys that New Game rewrites are
        // still present, and every other key keeps its exact value.
        if (wiped(key) || memberKey) {
            EXPECT_FALSE(after.count(key));
        } else if (key == ConstKeys::RUN_STARTED || key == TimeManager::TIME_KEY) {
            // Only presence is checked here; the new values are checked after the loop.
            EXPECT_TRUE(after.count(key));
        } else {
            ASSERT_TRUE(after.count(key));
            EXPECT_EQ(after.at(key), value);
        }
    }
    EXPECT_FALSE(store().LoadBool(ConstKeys::RUN_STARTED, true));
    EXPECT_EQ(store().LoadDouble(TimeManager::TIME_KEY, -1), 0.0);
    EXPECT_FALSE(BattleData::battleStarted);
    // The three counters were 9 each, so the sum was 27 before the press.
    EXPECT_EQ(BattleData::totalDamageDealt + BattleData::totalDamageTaken + BattleData::diceUsed,
              0);
    FinishLoad();
    EXPECT_EQ(Scene(), "Selection");
}

TEST_F(TitleTest, ContinueReopensTheMapWithEverySecondPlayedKept) {
    OpenGameScene("Title");
    store().Save(ConstKeys::RUN_STARTED, true);
    TimeManager::Instance->StartNewRun();
    AdvanceClock(100);  // played on the map, nothing saved since
    // Leaving for the title must bank the 100 seconds and stop the clock, since nothing else has
    // saved them.
    LoadScene("Title");
    EXPECT_FALSE(TimeManager::Instance->IsRunning());
    AdvanceClock(50);  // idling on the title counts for nothing
    Press("ContinueButton");
    EXPECT_TRUE(TimeManager::Instance->IsRunning());
    // 100 s played and 50 s idle give 100, not 150. The tolerance of 0.5 covers the few frames
    // that run with the clock going around the press.
    EXPECT_NEAR(TimeManager::Instance->GetTotalPlaytimeSeconds(), 100, 0.5);
    FinishLoad();
    EXPECT_EQ(Scene(), "Map");
}

TEST_F(TitleTest, QuitEndsTheApp) {
    LoadScene("Title");
    Press("QuitButton");
    // Quitting only raises a flag here, so the test process lives on to read it.
    EXPECT_TRUE(app->quitRequested());
}

TEST_F(TitleTest, ButtonsTakeNoPressOnceALoadHasStarted) {
    OpenGameScene("Title");
    store().Save(ConstKeys::RUN_STARTED, true);
    LoadScene("Title");
    Press("ContinueButton");
    ASSERT_TRUE(LevelManager::Instance->isLoading);
    // Taken after Continue, so whatever that press wrote already belongs to the expected state.
    const auto before = Dump();
    // Press also proves that the button is still on screen, so the click is ignored by the title
    // and not merely lost on a missing object.
    Press("NewGameButton");
    EXPECT_FALSE(DialogBox::Instance->AwaitsPress());
    EXPECT_EQ(Dump(), before);
    FinishLoad();
    EXPECT_EQ(Scene(), "Map");
}

TEST_F(TitleTest, ANewGameKilledAtAnyMomentLeavesTheOldRunOrTheNewOne) {
    OpenGameScene("Title");
    auto* title = engine::FindObjectOfType<TitleManager>();
    ASSERT_NE(title, nullptr);
    // The two states, as the real code leaves them.
    SeedRunEverywhere();
    const auto oldRun = Dump();
    // Called directly, without dialog or scene load, so the dump holds the effect of the reset
    // alone.
    title->ResetRunState();
    const auto newRun = Dump();
    ASSERT_NE(oldRun, newRun);

    // Each of the 40 rounds seeds and wipes a database of its own, apart from the fixture's store.
    // The second callback gets the store as reopened after the kill.
    testing_support::KillAtRandomMoments(
        saveDir() / "crash" / "save.db", 40,
        [&] {
            // Outside any frame: the wipe must be one transaction by itself.
            auto& s = engine::SaveStore::Default();
            {
                // Seeding is one transaction as well. Otherwise a kill halfway through it would
                // leave a partial run that the check below could not tell from a half-finished
                // wipe. The inner block ends the transaction before the reset starts.
                engine::SaveStore::Transaction tx(s);
                SeedRunEverywhere(s);
            }
            title->ResetRunState();
        },
        [&](engine::SaveStore& reopened) {
            // Comparing with both complete dumps catches a single key that was left behind or
            // removed too early.
            const auto state = Dump(reopened);
            EXPECT_TRUE(state == oldRun || state == newRun) << "a half-wiped run";
        });
}

}  // namespace
