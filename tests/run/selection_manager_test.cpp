// The squad and difficulty selection, played through the pointer on the real
// scene: what each cell's Start saves, what a locked cell refuses, the
// carousel, the way out without a run, and Start's saves surviving a kill.
#include "run/selection_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/const_keys.h"
#include "core/game_instance.h"
#include "core/level_manager.h"
#include "core/localization_helper.h"
#include "core/save_keys.h"
#include "core/store_achievements.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/world.h"
#include "run/difficulty_icon.h"
#include "run/squad_selection_manager.h"
#include "scenes/shared_objects.h"
#include "support/app_fixture.h"
#include "support/kill_loop.h"
#include "support/object_lookup.h"

namespace {

using engine::GameObject;
using engine::SaveStore;
using testing_support::Centre;
using testing_support::Child;

using Snapshot = std::vector<std::pair<std::string, std::string>>;

// Plays the selection screen with real clicks and compares snapshots of the save store around
// them, so that a missing write and a stray one both show. The DIFFICULTY_KEY table, indexed by
// squad group and then level, decides what is open; tests save it before Open, because the screen
// reads it as it starts. Nine parameterised cases check what Start writes for each cell. Others
// cover locks, the carousel, leaving, short catalogues, a kill in the middle of saving, and a
// smaller picker built by hand.
engine::BoolTable3x3 Cells(std::initializer_list<std::pair<int, int>> open) {
    engine::BoolTable3x3 table{};
    for (auto [g, l] : open) table[static_cast<size_t>(g)][static_cast<size_t>(l)] = true;
    return table;
}

// Lets a test choose a cell freely without Start being refused.
const engine::BoolTable3x3 kAllOpen =
    Cells({{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}});

// The keys of the run-modifier table: what one cell writes and the others leave alone.
std::vector<std::string> ModifierKeys() {
    std::vector<std::string> keys = {ConstKeys::DEFAULT_UNLOCKED_SLOT,
                                     ConstKeys::CANNOT_UNLOCK_SMITH,
                                     ConstKeys::ALLCARDSUPGRADED,
                                     ConstKeys::STARTWITHPOISON,
                                     ConstKeys::REDUCECOINPERCENTAGE,
                                     ConstKeys::INCREASE_ENEMY_HEALTH,
                                     ConstKeys::LAST_SLOT_LOCKED,
                                     ConstKeys::COINS,
                                     ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED,
                                     ConstKeys::COLLECTION_ENHANCERS};
    // The deck keys depend on the squad records, so this may be called only once a GameInstance
    // exists, which means after the scene has opened.
    for (const auto& member : GameInstance::Instance->SquadDataList)
        keys.push_back(SquadDeckKey(member->squadId));
    return keys;
}

// Flags that Start must set to true again; the seeded store holds them as false.
const char* const kRunFlags[] = {
    StoreAchievements::ACH_SMOOTH_OPERATOR, StoreAchievements::ACH_MASTER_STRATEGIST,
    StoreAchievements::ACH_TACTICAL_TAKEDOWN, StoreAchievements::ACH_CLEAN_SWEEP,
    StoreAchievements::ACH_UNTOUCHABLE};
// Counters that Start must set back to 0; the seeded store holds them at 7.
const char* const kRunCounters[] = {StoreAchievements::ACH_ELITE_SLAYER,
                                    ConstKeys::RUN_ONE_COUNT,
                                    ConstKeys::RUN_TWO_COUNT,
                                    ConstKeys::RUN_THREE_COUNT,
                                    ConstKeys::RUN_FOUR_COUNT,
                                    ConstKeys::RUN_FIVE_COUNT,
                                    ConstKeys::RUN_SIX_COUNT};

// A store as a finished run left it: the flags spent, the counters counted, a
// card collected, a deck edited, a game under way.
void SeedPlayedStore(SaveStore& store) {
    // Already true here, so Start's own write of it is no change and stays out of the compared key
    // set. The flags and counters below get the opposite of their fresh values, so Start has to
    // change each of them.
    store.Save(ConstKeys::RUN_STARTED, true);
    // Cards collected earlier must survive Start and keep their place at the front of the list.
    store.Save(ConstKeys::COLLECTION_CARDS, engine::StringList{"strike", "old_card"});
    for (const char* flag : kRunFlags) store.Save(flag, false);
    for (const char* counter : kRunCounters) store.Save(counter, 7);
}

std::map<std::string, std::string> AsMap(const Snapshot& s) {
    return {s.begin(), s.end()};
}

// Keys added or changed between two snapshots.
std::set<std::string> Changed(const Snapshot& before, const Snapshot& after) {
    // The walk goes over the later snapshot, so a key that exists only in the earlier one is not
    // reported.
    auto was = AsMap(before);
    std::set<std::string> changed;
    for (const auto& [key, value] : after) {
        auto it = was.find(key);
        if (it == was.end() || it->second != value) changed.insert(key);
    }
    return changed;
}

class Selection : public testing_support::AppFixture {
protected:
    // Opens the screen as New Game leads to it and lets the first flip and
    // mark finish.
    SelectionManager& Open() {
        OpenGameScene("Selection");
        // Count the map's builds; it is otherwise the app's placeholder map.
        engine::SceneManager::Instance().Register("Map", [this] {
            // A second load started by mistake would show up as a count of 2, even though the
            // scene name would look the same.
            ++mapBuilds;
            scenes::AddAppManagers();
            scenes::AddCamera();
        });
        RunFor(0.6f);
        auto* manager = engine::FindObjectOfType<SelectionManager>();
        // EXPECT and not ASSERT, because a fatal assertion can return only from a function without
        // a result.
        EXPECT_NE(manager, nullptr);
        return *manager;
    }
    // Hidden objects too (the portraits not shown).
    GameObject& Find(const std::string& name) {
        GameObject* canvas = engine::World::Instance().Find("SelectionCanvas");
        GameObject* g = canvas ? Child(*canvas, name) : nullptr;
        EXPECT_NE(g, nullptr) << name;
        return *g;
    }
    void Press(const std::string& name) {
        // The click lands on the object's place on the screen and goes through the pointer, so a
        // disabled button refuses it as it would for a player.
        Click(Centre(Find(name)));
        RunFor(0.6f);  // the next flip and mark
    }
    GameObject& Icon(int level) { return Find("DifficultyIcon" + std::to_string(level)); }
    // A part that does not exist counts as not shown. Tests therefore pair a lock that must show
    // with a caption that must not, and the other way round.
    bool Shows(GameObject& root, const std::string& part) {
        GameObject* g = Child(root, part);
        return g && g->activeInHierarchy();
    }
    bool ShowsLock(int level) { return Shows(Icon(level), "Lock"); }
    bool ShowsCaption(int level) { return Shows(Icon(level), "Caption"); }
    bool Marked(int level) { return Shows(Icon(level), "Selected"); }
    bool StartEnabled() {
        // A missing Button component also reads as not enabled.
        auto* button = Find("StartButton").GetComponent<engine::Button>();
        return button && button->IsInteractable();
    }
    std::string Info() { return Find("InfoText").GetComponent<engine::Text>()->text; }
    std::string Name() { return Find("SquadName").GetComponent<engine::Text>()->text; }
    static std::string Term(const std::string& key) {
        return LocalizationHelper::GetLocalizedText(key);
    }
    std::string Scene() const { return engine::SceneManager::Instance().ActiveSceneName(); }
    void FinishLoad() {
        // The cap ends a load that never finishes, so the scene check after it fails instead of
        // the test hanging.
        for (int i = 0; i < 300 && LevelManager::Instance->isLoading; ++i) RunFrames(1);
    }
    // The squad group `g` from squad 0, through the right arrow.
    void ShowSquad(int g) {
        // Counts presses and not a target, so it lands on group g only when the carousel stands at
        // 0, as it does after Open.
        for (int i = 0; i < g; ++i) Press("RightButton");
    }

    int mapBuilds = 0;
};

TEST_F(Selection, TheFirstVisitOpensOnlySquadZeroLevelZeroAndSavesThatTable) {
    // Makes sure this is a first visit: the table read below can then have been written only by
    // opening the screen.
    ASSERT_FALSE(store().HasKey(ConstKeys::DIFFICULTY_KEY));
    SelectionManager& manager = Open();
    EXPECT_EQ(store().LoadBoolTable(ConstKeys::DIFFICULTY_KEY), Cells({{0, 0}}));
    EXPECT_EQ(manager.selectedDifficultyIndex, 0);
    // Squad names count from 1 but the level texts from 0, so group 0 is "squad_1" and
    // "char_0_level_0".
    EXPECT_EQ(Name(), Term("squad_1"));
    EXPECT_EQ(Info(), Term("char_0_level_0"));
    EXPECT_TRUE(StartEnabled());
    EXPECT_TRUE(Marked(0));
    EXPECT_FALSE(Marked(1) || Marked(2));
    EXPECT_TRUE(ShowsCaption(0) && !ShowsLock(0));
    EXPECT_TRUE(ShowsLock(1) && !ShowsCaption(1));
    EXPECT_TRUE(ShowsLock(2) && !ShowsCaption(2));
}

// ---- Start on each cell ----

struct CellCase {
    // Row and column of the difficulty table, each from 0 to 2.
    int group, level;
    // The keys of the modifier table the cell writes; every other stays absent.
    std::vector<std::string> modifiers;
    // Runs on the store after Start and checks the values, which the comparison of changed keys
    // does not look at.
    std::function<void(const SaveStore&)> check;
};

// GoogleTest finds this function by its name and argument type, and uses it to print the case in a
// failure instead of its raw bytes.
void PrintTo(const CellCase& c, std::ostream* os) {
    *os << "cell " << c.group << c.level;
}

// A deck saved before the run starts, half upgraded already: the upgrade
// start takes it as it is and suffixes no card twice.
const char* const kSavedDeckMember = "beta_lord";
// The expected result is {"defend_upgraded", "strike_upgraded"}: the first card is left alone and
// the second gains the suffix.
const engine::StringList kSavedDeck{"defend_upgraded", "strike"};

// The case table is built before any GameInstance exists, so it can only hold the marker "every
// deck"; this list replaces the marker while the test runs.
std::vector<std::string> EveryDeckKey() {
    std::vector<std::string> keys;
    for (const auto& member : GameInstance::Instance->SquadDataList)
        keys.push_back(SquadDeckKey(member->squadId));
    return keys;
}

// One entry for each group and level. An entry names just the modifier keys of its cell; the keys
// that each Start writes are added by the test itself.
const CellCase kCells[] = {
    {0,
     0,
     {ConstKeys::COINS, ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED,
      ConstKeys::COLLECTION_ENHANCERS},
     [](const SaveStore& s) {
         // This cell gives 20 coins and one random enhancer from the front of the catalogue.
         EXPECT_EQ(s.LoadInt(ConstKeys::COINS), 20);
         const auto owned = s.LoadEnumList(ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED);
         ASSERT_EQ(owned.size(), 1u);
         const auto& records = GameInstance::Instance->EnhancerDataList;
         // A catalogue shorter than five shrinks the pool: three records give a pool of 3, and the
         // search never runs past the end.
         const size_t pool = std::min<size_t>(5, records.size());
         auto pick = std::find_if(records.begin(), records.begin() + static_cast<long>(pool),
                                  [&](const EnhancerDataPtr& e) {
                                      return static_cast<int>(e->enhancerItem) == owned[0];
                                  });
         // Fatal on purpose, because the next check dereferences pick.
         ASSERT_NE(pick, records.begin() + static_cast<long>(pool)) << "not among the first five";
         // Both lists must come from the same draw: the run stores the record's kind, the
         // collection its desc.
         EXPECT_EQ(s.LoadStringList(ConstKeys::COLLECTION_ENHANCERS),
                   engine::StringList{(*pick)->desc});
     }},
    {0,
     1,
     {ConstKeys::DEFAULT_UNLOCKED_SLOT},
     [](const SaveStore& s) { EXPECT_EQ(s.LoadInt(ConstKeys::DEFAULT_UNLOCKED_SLOT, 2), 1); }},
    {0,
     2,
     {ConstKeys::CANNOT_UNLOCK_SMITH},
     [](const SaveStore& s) { EXPECT_TRUE(s.LoadBool(ConstKeys::CANNOT_UNLOCK_SMITH)); }},
    {1,
     0,
     {ConstKeys::CANNOT_UNLOCK_SMITH, ConstKeys::ALLCARDSUPGRADED},
     [](const SaveStore& s) {
         // The one cell that sets two flags; the first of them is shared with group 0, level 2.
         EXPECT_TRUE(s.LoadBool(ConstKeys::CANNOT_UNLOCK_SMITH));
         EXPECT_TRUE(s.LoadBool(ConstKeys::ALLCARDSUPGRADED));
     }},
    {1,
     1,
     {ConstKeys::STARTWITHPOISON},
     [](const SaveStore& s) { EXPECT_TRUE(s.LoadBool(ConstKeys::STARTWITHPOISON)); }},
    {1,
     2,
     {ConstKeys::REDUCECOINPERCENTAGE},
     [](const SaveStore& s) { EXPECT_TRUE(s.LoadBool(ConstKeys::REDUCECOINPERCENTAGE)); }},
    {2,
     0,
     {ConstKeys::COINS, "every deck"},
     [](const SaveStore& s) {
         EXPECT_EQ(s.LoadInt(ConstKeys::COINS), 100);
         for (const auto& member : GameInstance::Instance->SquadDataList) {
             SCOPED_TRACE(member->squadId);
             // A saved deck wins over the member's own starting cards; the other members have no
             // saved deck and fall back to cardIds.
             engine::StringList expected =
                 member->squadId == kSavedDeckMember ? kSavedDeck : member->cardIds;
             // Adds the suffix only where it is missing, so the upgrade keeps the order and the
             // number of cards.
             for (auto& id : expected)
                 if (!id.ends_with("_upgraded")) id += "_upgraded";
             EXPECT_EQ(s.LoadStringList(SquadDeckKey(member->squadId)), expected);
         }
     }},
    {2,
     1,
     {ConstKeys::INCREASE_ENEMY_HEALTH},
     [](const SaveStore& s) { EXPECT_TRUE(s.LoadBool(ConstKeys::INCREASE_ENEMY_HEALTH)); }},
    {2,
     2,
     {ConstKeys::LAST_SLOT_LOCKED},
     [](const SaveStore& s) { EXPECT_TRUE(s.LoadBool(ConstKeys::LAST_SLOT_LOCKED)); }},
};

// A class of its own for the parameter, so the plain Selection tests run once and not once for
// each cell.
class SelectionCell : public Selection, public testing::WithParamInterface<CellCase> {};

TEST_P(SelectionCell, StartSavesTheCellsModifiersTheChoiceAndTheRunsFreshFlagsThenOpensTheMap) {
    const CellCase& cell = GetParam();
    // Must be saved before Open; with the default table eight of the nine cells would be locked.
    store().Save(ConstKeys::DIFFICULTY_KEY, kAllOpen);
    SeedPlayedStore(store());
    // Saved for all nine cells, not just the one that upgrades decks, so the other eight also show
    // that they leave an existing deck alone.
    store().Save(SquadDeckKey(kSavedDeckMember), kSavedDeck);
    Open();
    ShowSquad(cell.group);
    Press("DifficultyIcon" + std::to_string(cell.level));
    EXPECT_EQ(Info(),
              Term("char_" + std::to_string(cell.group) + "_level_" + std::to_string(cell.level)));
    ASSERT_TRUE(StartEnabled());

    // Taken after the screen has opened and the cell is chosen, so whatever those steps save is
    // not blamed on Start.
    const Snapshot before = store().Snapshot();
    Click(Centre(Find("StartButton")));
    // Taken before the load is run to its end, so the saves must be made by the click and not by
    // the map scene.
    const Snapshot after = store().Snapshot();
    ASSERT_TRUE(LevelManager::Instance->isLoading) << "Start opened nothing";

    // Exactly the cell's modifier keys changed, next to what every Start saves.
    std::set<std::string> expected = {ConstKeys::COLLECTION_CARDS, ConstKeys::CURRENT_SQUAD,
                                      ConstKeys::CURRENT_SQUAD_LEVEL};
    for (const char* key : kRunFlags) expected.insert(key);
    for (const char* key : kRunCounters) expected.insert(key);
    for (const std::string& key : cell.modifiers) {
        // The marker is no key itself: it stands for one deck key per squad member.
        if (key != "every deck") {
            expected.insert(key);
            continue;
        }
        for (const std::string& deck : EveryDeckKey()) expected.insert(deck);
    }
    // Equality of the sets works both ways: it fails on a key Start forgot and on one it should
    // have left alone.
    EXPECT_EQ(Changed(before, after), expected);
    for (const std::string& key : ModifierKeys()) {
        // The seeded deck key is left out because this test stored it itself, so it exists in each
        // case.
        const bool untouched = !expected.count(key) && key != SquadDeckKey(kSavedDeckMember);
        if (untouched) {
            EXPECT_FALSE(store().HasKey(key)) << key;
        }
    }

    // Group 0 and level 0 are valid choices, so the default has to be -1 for a missing key to
    // show.
    EXPECT_EQ(store().LoadInt(ConstKeys::CURRENT_SQUAD, -1), cell.group);
    EXPECT_EQ(store().LoadInt(ConstKeys::CURRENT_SQUAD_LEVEL, -1), cell.level);
    for (const char* flag : kRunFlags) EXPECT_TRUE(store().LoadBool(flag, false)) << flag;
    for (const char* counter : kRunCounters) EXPECT_EQ(store().LoadInt(counter, -1), 0) << counter;
    // The expected list starts with the old cards and then takes the cards of the group's three
    // members in record order, each id once. The ids come from cardIds, so the upgrading cell also
    // adds the plain names.
    engine::StringList cards{"strike", "old_card"};
    // Group 2, for example, reads the records 6, 7 and 8.
    for (int k = 0; k < 3; ++k)
        for (const std::string& id :
             GameInstance::Instance->SquadDataList[static_cast<size_t>(3 * cell.group + k)]
                 ->cardIds)
            if (std::find(cards.begin(), cards.end(), id) == cards.end()) cards.push_back(id);
    EXPECT_EQ(store().LoadStringList(ConstKeys::COLLECTION_CARDS), cards);
    cell.check(store());
    // Start leaves the game under way.
    EXPECT_TRUE(store().LoadBool(ConstKeys::RUN_STARTED));

    FinishLoad();
    EXPECT_EQ(Scene(), "Map");
    EXPECT_EQ(mapBuilds, 1);
}

INSTANTIATE_TEST_SUITE_P(NineCells, SelectionCell, testing::ValuesIn(kCells),
                         [](const testing::TestParamInfo<CellCase>& info) {
                             // GoogleTest wants unique names of letters and digits, so the cell
                             // (2, 0) becomes "Group2Level0".
                             return "Group" + std::to_string(info.param.group) + "Level" +
                                    std::to_string(info.param.level);
                         });

// ---- What is locked ----

TEST_F(Selection, ALockedLevelRefusesStartAndTellsHowToUnlockIt) {
    store().Save(ConstKeys::RUN_STARTED, true);
    Open();
    // Kept so that the handler can be called directly, past the button's own refusal.
    auto& start = *Find("StartButton").GetComponent<engine::Button>();

    // Squad 1 has nothing open: every icon shows its lock, level 0 is chosen.
    Press("RightButton");
    // With no level open the choice falls back to 0, and that icon is still marked although Start
    // stays disabled.
    EXPECT_EQ(engine::FindObjectOfType<SelectionManager>()->selectedDifficultyIndex, 0);
    for (int l = 0; l < 3; ++l) EXPECT_TRUE(ShowsLock(l) && !ShowsCaption(l)) << l;
    EXPECT_TRUE(Marked(0));
    EXPECT_FALSE(StartEnabled());
    // A squad with nothing open explains how to unlock the squad; a locked level in an open squad
    // gets the level text further down instead.
    EXPECT_EQ(Info(), Term("char_1_unlock_text"));
    Snapshot before = store().Snapshot();
    Click(Centre(Find("StartButton")));
    start.onClick.Invoke();  // even past the disabled button
    RunFrames(2);
    EXPECT_EQ(store().Snapshot(), before);
    EXPECT_FALSE(LevelManager::Instance->isLoading);

    // Back on squad 0, its locked level 2 chosen by a click.
    Press("LeftButton");
    Press("DifficultyIcon2");
    EXPECT_TRUE(Marked(2));
    EXPECT_FALSE(Marked(0) || Marked(1));
    EXPECT_FALSE(StartEnabled());
    EXPECT_EQ(Info(), Term("level_unlock_txt"));
    start.onClick.Invoke();
    RunFrames(2);
    // Still the snapshot taken on squad 1, so moving the carousel back and choosing another level
    // have saved nothing either.
    EXPECT_EQ(store().Snapshot(), before);
    EXPECT_FALSE(LevelManager::Instance->isLoading);
}

TEST_F(Selection, TwoOpenLevelsMarkTheHigherAfterTheFlip) {
    store().Save(ConstKeys::DIFFICULTY_KEY, Cells({{0, 0}, {0, 1}}));
    SelectionManager& manager = Open();
    // The highest open level is preselected: with 0 and 1 open it is 1, while 2 stays locked.
    EXPECT_EQ(manager.selectedDifficultyIndex, 1);
    EXPECT_TRUE(Marked(1));
    EXPECT_FALSE(Marked(0) || Marked(2));
    EXPECT_EQ(Info(), Term("char_0_level_1"));
    EXPECT_TRUE(StartEnabled());
    EXPECT_TRUE(ShowsCaption(0) && ShowsCaption(1) && ShowsLock(2));
    // The flip ends face on.
    for (int l = 0; l < 3; ++l) EXPECT_FLOAT_EQ(Icon(l).transform().localScale().x, 1) << l;
}

// The mark and Start follow real time: a paused game (time scale 0) still gets them.
TEST_F(Selection, TheMarkComesOnRealTimeWhileTheGameIsPaused) {
    // Group 1 has the levels 0 and 1 open, so level 1 must end up marked after the move to it.
    store().Save(ConstKeys::DIFFICULTY_KEY, Cells({{0, 0}, {1, 0}, {1, 1}}));
    Open();
    // The destructor puts the time scale back however the test ends; otherwise the tests after it
    // would run with the game paused.
    struct ScaleBack {
        ~ScaleBack() { engine::Time::SetTimeScale(1); }
    } scaleBack;
    engine::Time::SetTimeScale(0);
    // Press lets 0.6 s pass, in which scaled time stands still, so a mark that waited on game time
    // would not appear.
    Press("RightButton");
    EXPECT_TRUE(Marked(1));
    EXPECT_FALSE(Marked(0) || Marked(2));
    EXPECT_TRUE(StartEnabled());
    EXPECT_EQ(Info(), Term("char_1_level_1"));
}

// ---- The carousel ----

TEST_F(Selection, TheCarouselWrapsBothWaysAndTheNameFollows) {
    SelectionManager& manager = Open();
    auto portrait = [&](int g) -> GameObject& { return Find("Portrait" + std::to_string(g)); };

    // Click and not Press, because the portrait has to be seen at the start of its slide, before
    // it settles. One step left from 0 wraps to 2.
    Click(Centre(Find("LeftButton")));
    EXPECT_EQ(manager.currentIndex, 2);
    EXPECT_EQ(Name(), Term("squad_3"));
    EXPECT_TRUE(portrait(2).activeSelf());
    EXPECT_FALSE(portrait(0).activeSelf() || portrait(1).activeSelf());
    // It comes in from the left and settles in the middle.
    EXPECT_LT(engine::RectTransform::Of(portrait(2)).anchoredPosition().x, 0);
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(portrait(2)).anchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(portrait(2).transform().localScale().x, 1);

    Click(Centre(Find("RightButton")));
    // One step right from 2 wraps back to 0, and this time the portrait starts on the right, at a
    // positive x.
    EXPECT_EQ(manager.currentIndex, 0);
    EXPECT_EQ(Name(), Term("squad_1"));
    EXPECT_TRUE(portrait(0).activeSelf());
    EXPECT_FALSE(portrait(2).activeSelf());
    EXPECT_GT(engine::RectTransform::Of(portrait(0)).anchoredPosition().x, 0);
}

TEST_F(Selection, EachPortraitShowsItsGroupsThreeMembers) {
    Open();
    const auto& squads = GameInstance::Instance->SquadDataList;
    for (int g = 0; g < 3; ++g)
        for (int k = 0; k < 3; ++k) {
            // The lookup reaches hidden objects as well, so all three portraits are checked
            // without turning the carousel.
            GameObject* member =
                Child(Find("Portrait" + std::to_string(g)), "Member" + std::to_string(k));
            ASSERT_NE(member, nullptr);
            // Portrait 2, member 1 must show record 3 x 2 + 1 = 7.
            EXPECT_EQ(member->GetComponent<engine::UiImage>()->spriteName,
                      squads[static_cast<size_t>(3 * g + k)]->squadSprite);
        }
}

// ---- Leaving ----

TEST_F(Selection, StartActsOnceWhileTheMapLoads) {
    // As New Game leaves it: no run to continue until Start makes one.
    store().Save(ConstKeys::RUN_STARTED, false);
    Open();
    auto& start = *Find("StartButton").GetComponent<engine::Button>();
    Click(Centre(Find("StartButton")));
    ASSERT_TRUE(LevelManager::Instance->isLoading);
    // The state after the first press; the three presses that follow must leave it exactly as it
    // is.
    const Snapshot once = store().Snapshot();
    start.onClick.Invoke();  // a second press before the fade covers the button
    Click(Centre(Find("StartButton")));
    Click(Centre(Find("BackButton")));  // and Back, which would give the run up
    EXPECT_EQ(store().Snapshot(), once);
    FinishLoad();
    EXPECT_EQ(Scene(), "Map");
    EXPECT_EQ(mapBuilds, 1);
    // Each run of this cell's setting appends one enhancer, so a second Start would have left two
    // here.
    EXPECT_EQ(store().LoadEnumList(ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED).size(), 1u);
    EXPECT_TRUE(store().LoadBool(ConstKeys::RUN_STARTED)) << "in the commit of the run's choice";
}

TEST_F(Selection, BackGivesTheRunUpAndReturnsToTheTitle) {
    store().Save(ConstKeys::RUN_STARTED, true);
    Open();
    Click(Centre(Find("BackButton")));
    ASSERT_TRUE(LevelManager::Instance->isLoading);
    // The default is true, so a key that was merely deleted would fail: Back has to store false,
    // and before the load is over.
    EXPECT_FALSE(store().LoadBool(ConstKeys::RUN_STARTED, true));
    FinishLoad();
    EXPECT_EQ(Scene(), "Title");
    // Leaving by Back must not record a choice of squad.
    EXPECT_FALSE(store().HasKey(ConstKeys::CURRENT_SQUAD));
}

// The lock marks are shown and hidden, never removed: the same icon shows its
// lock again on a later squad or visit.
TEST_F(Selection, LockMarksFollowTheTableOnEveryVisit) {
    store().Save(ConstKeys::DIFFICULTY_KEY, Cells({{0, 0}, {0, 1}}));
    Open();
    EXPECT_TRUE(ShowsCaption(1) && !ShowsLock(1));
    Press("RightButton");  // squad 1: nothing open
    // The icons are shared by all groups, so level 1, open a moment ago, must switch from its
    // caption to its lock.
    for (int l = 0; l < 3; ++l) EXPECT_TRUE(ShowsLock(l) && !ShowsCaption(l)) << l;
    Press("LeftButton");
    EXPECT_TRUE(ShowsCaption(0) && ShowsCaption(1) && ShowsLock(2));

    // A run won in between opens level 2 as well; then the table loses it again.
    store().Save(ConstKeys::DIFFICULTY_KEY, Cells({{0, 0}, {0, 1}, {0, 2}}));
    // The screen is built anew, so it has to take its locks from the table saved just above.
    LoadScene("Selection");
    RunFor(0.6f);
    for (int l = 0; l < 3; ++l) EXPECT_TRUE(ShowsCaption(l) && !ShowsLock(l)) << l;
    store().Save(ConstKeys::DIFFICULTY_KEY, Cells({{0, 0}}));
    LoadScene("Selection");
    RunFor(0.6f);
    // The table has shrunk since the last visit, so levels 1 and 2 must lock again while level 0
    // keeps Start enabled.
    EXPECT_TRUE(ShowsCaption(0) && !ShowsLock(0));
    EXPECT_TRUE(ShowsLock(1) && ShowsLock(2));
    EXPECT_TRUE(StartEnabled());
}

// ---- Content the screen must survive ----

TEST_F(Selection, AGroupBeyondTheCatalogueIsAWarningAndNoMembers) {
    SelectionManager& manager = Open();
    // Clears what opening the scene logged, so the one warning counted belongs to the call below.
    log.Clear();
    // Group 3 would begin at record 9, one past the last record of group 2.
    EXPECT_TRUE(manager.GetSquadGroup(3).empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Group index out of range"), 1);
    const auto last = manager.GetSquadGroup(2);
    ASSERT_EQ(last.size(), 3u);
    EXPECT_EQ(last[0], GameInstance::Instance->SquadDataList[6]);
    EXPECT_EQ(last[2], GameInstance::Instance->SquadDataList[8]);
}

TEST_F(Selection, TheStartingEnhancerComesOnlyFromRecordsThatExist) {
    SelectionManager& manager = Open();
    auto& enhancers = GameInstance::Instance->EnhancerDataList;
    ASSERT_GE(enhancers.size(), 2u);
    // With two records the draw must shrink from five to two. An even draw from five would stay
    // within the first two 40 times in a row with a chance of 0.4^40, about 1 in 10^16.
    enhancers.resize(2);
    std::set<int> kinds;
    for (const auto& e : enhancers) kinds.insert(static_cast<int>(e->enhancerItem));
    // Many draws: one past the list would come up almost surely.
    for (int i = 0; i < 40; ++i) manager.LoadSettingForLevel1Difficulty1();
    const auto owned = store().LoadEnumList(ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED);
    // Each call appends its draw and keeps repeats, so 40 calls leave 40 entries even though just
    // two records exist.
    ASSERT_EQ(owned.size(), 40u);
    for (int kind : owned) EXPECT_TRUE(kinds.count(kind)) << kind;

    // None at all: no enhancer, the coins all the same.
    enhancers.clear();
    // Removes what the draws left behind, so a key found after Start could only have been written
    // by Start.
    store().DeleteKey(ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED);
    store().DeleteKey(ConstKeys::COINS);
    Click(Centre(Find("StartButton")));
    EXPECT_FALSE(store().HasKey(ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED));
    // The coins do not depend on the enhancer: an empty catalogue skips the gain but neither the
    // coins nor the load.
    EXPECT_EQ(store().LoadInt(ConstKeys::COINS), 20);
    EXPECT_TRUE(LevelManager::Instance->isLoading);
}

TEST_F(Selection, RandomEnhancersAreOnePerKindLeftOutTheSavedOnes) {
    SelectionManager& manager = Open();
    auto& enhancers = GameInstance::Instance->EnhancerDataList;
    ASSERT_GE(enhancers.size(), 3u);
    // A second record of the first kind: only the first of a kind is offered.
    auto twin = std::make_shared<EnhancerData>(*enhancers[0]);
    // The copy shares its kind with record 0, so its desc is the one way to tell the two apart in
    // a result.
    twin->desc = "twin";
    enhancers.push_back(twin);
    // The second record's kind is saved as owned, so it must never be offered.
    const int excluded = static_cast<int>(enhancers[1]->enhancerItem);
    store().SaveEnumList("Enhancer", {excluded});

    std::set<std::string> seen;
    for (int i = 0; i < 30; ++i) {
        // Asks for more than can be offered; the answer is then simply shorter.
        const auto pick = manager.GetRandomEnhancers(static_cast<int>(enhancers.size()));
        // Two records drop out, the twin and the saved kind: a catalogue of 3 grows to 4 with the
        // twin and offers 2.
        ASSERT_EQ(pick.size(), enhancers.size() - 2);
        std::set<int> kinds;
        for (const auto& e : pick) {
            EXPECT_NE(e->desc, "twin");
            EXPECT_NE(static_cast<int>(e->enhancerItem), excluded);
            kinds.insert(static_cast<int>(e->enhancerItem));
        }
        EXPECT_EQ(kinds.size(), pick.size());
        // Collects who comes first in each round; without a shuffle the same record would lead all
        // 30 times.
        seen.insert(pick[0]->desc);
    }
    EXPECT_GT(seen.size(), 1u) << "never shuffled";
    // A request below the number on offer is met exactly.
    EXPECT_EQ(manager.GetRandomEnhancers(1).size(), 1u);
}

// ---- Start's saves under a kill ----

// Writes the "before" state of the kill test: a played store choosing cell (2, 0).
void WriteBefore(SaveStore& store, const std::vector<std::string>& addedByStart) {
    // One transaction, so a kill while this state is being written leaves the state before it
    // whole and not a mix of both.
    SaveStore::Transaction tx(store);
    // Start adds keys that the seeding does not write; left in place from an earlier round, they
    // would keep the store from matching the "before" snapshot.
    for (const std::string& key : addedByStart) store.DeleteKey(key);
    SeedPlayedStore(store);
    store.Save(ConstKeys::DIFFICULTY_KEY, kAllOpen);
    // Gives the coins an old value, so Start overwrites an existing key here besides adding new
    // ones.
    store.Save(ConstKeys::COINS, 3);
    store.Save(SquadDeckKey(kSavedDeckMember), kSavedDeck);
}

TEST_F(Selection, AKillDuringStartLeavesTheStoreBeforeOrAfterItNeverBetween) {
    SelectionManager& manager = Open();
    // Set directly and not through clicks, because the test calls SaveRunChoice itself and needs
    // no frame.
    manager.currentIndex = 2;  // the cell that writes the most keys
    manager.selectedDifficultyIndex = 0;

    // The two states on a store of their own, outside any frame.
    Snapshot before, after;
    std::vector<std::string> added;
    {
        SaveStore reference(saveDir() / "reference.db");
        // The manager saves to the default store, so this sends its writes to the reference file.
        SaveStore::SetDefault(&reference);
        // The file is new, so there is nothing to delete first.
        WriteBefore(reference, {});
        before = reference.Snapshot();
        manager.SaveRunChoice();
        after = reference.Snapshot();
        // Must come before the block ends: the reference store is destroyed there, and the default
        // would point to a dead object.
        SaveStore::SetDefault(&store());
    }
    const auto was = AsMap(before);
    for (const auto& [key, value] : after)
        if (!was.count(key)) added.push_back(key);
    ASSERT_NE(before, after);
    // With few keys changed, a half-saved state could hardly occur and the kills would prove
    // little.
    ASSERT_GT(Changed(before, after).size(), 10u);

    testing_support::KillAtRandomMoments(
        saveDir() / "killed.db", 24,
        [&] {
            // Outside any frame: Start's saves must be one transaction by themselves.
            WriteBefore(SaveStore::Default(), added);
            // The same call that produced the "after" snapshot, now on the store that gets killed.
            manager.SaveRunChoice();
        },
        [&](SaveStore& reopened) {
            const Snapshot now = reopened.Snapshot();
            // Whole snapshots are compared, so one key from the other state is enough to fail.
            EXPECT_TRUE(now == before || now == after)
                << "half a Start: " << Changed(before, now).size() << " keys of "
                << Changed(before, after).size() << " changed";
        });
}

// ---- The smaller picker ----

class SquadPicker : public Selection {};

TEST_F(SquadPicker, OnlyTheFirstSquadWithItsFirstLevelOpensTheMap) {
    Open();
    // The picker is put together by hand: two squads, two icons with a lock and a caption each,
    // and one level button.
    auto& canvas = engine::GameObject::Create("PickerCanvas");
    engine::RectTransform::Of(canvas);
    canvas.AddComponent<engine::Canvas>();
    auto& picker = canvas.AddComponent<SquadSelectionManager>();
    for (int i = 0; i < 2; ++i) {
        auto& squad = GameObject::Create("Squad" + std::to_string(i), &canvas.transform());
        picker.squads.emplace_back(squad);
        auto& icon = GameObject::Create("Icon" + std::to_string(i), &canvas.transform());
        auto& lock = GameObject::Create("Lock", &icon.transform());
        auto& caption = GameObject::Create("Caption", &icon.transform());
        auto& d = icon.AddComponent<DifficultyIcon>();
        // The icon reaches its lock and caption through these two fields, so both are set before
        // the first frame runs.
        d.lockIcon = &lock;
        d.unlockedText = &caption;
        picker.lockedIcons.emplace_back(d);
    }
    auto& button = GameObject::Create("Level1", &canvas.transform()).AddComponent<engine::Button>();
    picker.levelButton1 = &button;
    // The picker's fields have to be filled by now, because its opening state, checked next, is
    // expected after this one frame.
    RunFrames(1);

    EXPECT_TRUE(picker.squads[0]->activeSelf());
    EXPECT_FALSE(picker.squads[1]->activeSelf());
    // On squad 0 the first icon is open and the second stays locked.
    EXPECT_TRUE(picker.lockedIcons[0]->isUnlocked);
    EXPECT_FALSE(picker.lockedIcons[1]->isUnlocked);
    EXPECT_FALSE(Child(picker.lockedIcons[0]->gameObject(), "Lock")->activeSelf());
    EXPECT_TRUE(Child(picker.lockedIcons[1]->gameObject(), "Lock")->activeSelf());

    const Snapshot before = store().Snapshot();
    picker.ShowSelectedObjectUI(1);
    EXPECT_FALSE(picker.squads[0]->activeSelf());
    EXPECT_TRUE(picker.squads[1]->activeSelf());
    // On squad 1 even the first level locks again, and the button press below must start no load.
    EXPECT_FALSE(picker.lockedIcons[0]->isUnlocked);
    // Called directly, so the refusal has to come from the picker and not from where the pointer
    // lands.
    button.onClick.Invoke();
    EXPECT_FALSE(LevelManager::Instance->isLoading);

    // Back on squad 0 the same button works again, so the refusal was tied to the squad shown and
    // did not stick.
    picker.ShowSelectedObjectUI(0);
    button.onClick.Invoke();
    EXPECT_TRUE(LevelManager::Instance->isLoading);
    FinishLoad();
    EXPECT_EQ(Scene(), "Map");
    EXPECT_EQ(store().Snapshot(), before);  // it saves nothing
}

}  // namespace
