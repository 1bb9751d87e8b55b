// Whole runs played through the pointer on fixed seeds, with the run's rules
// checked after every frame and the store opened afresh after each run; and
// those rules themselves, broken one at a time on a real map.
// DICESQUAD_SOAK_RUNS sets the runs per seed (default 2, 1 under the sanitizers).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/const_keys.h"
#include "core/save_keys.h"
#include "engine/game_object.h"
#include "engine/save_store.h"
#include "run/map_generator.h"
#include "run/map_node.h"
#include "run/squad_controller.h"
#include "scenes/map_kit.h"
#include "soak/soak_kit.h"
#include "support/app_fixture.h"
#include "tools/autoplay/autoplayer.h"
#include "tools/autoplay/run_invariants.h"

namespace {

using soak_kit::Joined;

// A whole run costs some twenty times longer under the sanitizers: one a seed there.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultRunsPerSeed = 1;
#else
// Over the three seeds below this makes six whole runs.
constexpr int kDefaultRunsPerSeed = 2;
#endif

// Reads the count at each call. atoi gives 0 for text that is no number, so unset, "abc", "0" and
// "-3" all fall back to the default, while "5" gives five runs a seed.
int RunsPerSeed() {
    const char* env = std::getenv("DICESQUAD_SOAK_RUNS");
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : kDefaultRunsPerSeed;
}

// The parameter is the autoplayer's seed.
class RunSoak : public ::testing::TestWithParam<unsigned long long> {};

TEST_P(RunSoak, WholeRunsKeepTheRunsRulesEndOnTheirScreenAndLeaveTheStoreAsTheGameHeldIt) {
    const int runs = RunsPerSeed();
    // Declared ahead of the inner block so that the folder, the results and the totals outlive the
    // autoplayer; the checks after the block need all three.
    testing_support::TempDir dir;
    std::vector<autoplay::RunResult> results;
    autoplay::RunTotals totals;
    {
        autoplay::AutoplayConfig config;
        config.saveDir = dir.path();
        config.seed = GetParam();
        config.checkInvariants = true;
        config.checkStore = true;  // a fault when the reopened store differs
        autoplay::Autoplayer player(config);
        // One player plays the runs in turn, so each run after the first starts from the store the
        // run before it left.
        for (int i = 0; i < runs; ++i) results.push_back(player.PlayRun());
        totals = player.runTotals();
        EXPECT_TRUE(player.faults().empty()) << Joined(player.faults());
    }

    EXPECT_EQ(totals.runs, runs);
    EXPECT_EQ(totals.stuck, 0);
    // With no run stuck, victories and defeats must add up to the runs asked for; a run that ended
    // in neither way would show here.
    EXPECT_EQ(totals.victories + totals.defeats, runs);
    // Maps count from 0, so a victory at the third map's boss has map 2. The trace names the seed
    // of the run that failed.
    for (const auto& r : results) {
        SCOPED_TRACE("run seed " + std::to_string(r.seed));
        EXPECT_GT(r.battles, 0);
        EXPECT_GT(r.turns, 0);
        // A defeat names where it came; a victory came after the third map's boss.
        if (r.won)
            EXPECT_EQ(r.map, 2);
        else
            EXPECT_FALSE(r.lostIn.empty());
    }
    // Every run ended: the title offers no Continue, and the first map's
    // battles were counted.
    engine::SaveStore store(dir.path() / "save.db");
    // The fallback is true, so a missing key fails the test just as a run left open does: the game
    // must have written false itself.
    EXPECT_FALSE(store.LoadBool(ConstKeys::RUN_STARTED, true));
    EXPECT_FALSE(totals.firstMap.empty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, RunSoak, ::testing::Values(1ull, 2ull, 3ull));

// ---- The run's rules, each broken on a fresh run's map ----

struct BrokenRunRule {
    const char* name;
    // Runs between a check that found nothing and the check under test. It may damage the store or
    // the open map, or announce a change to the rules first.
    std::function<void(engine::SaveStore&, autoplay::RunInvariants&)> breakIt;
    // Matched as a substring, so a row gives just the words that tell its rule from the others.
    const char* expected;  // part of the one message the break brings; empty: none
};

// Looks the generator up at each call, so it works only while the map scene is open, as it is when
// breakIt runs.
MapNode* StartNode() {
    return map_kit::Generator()->GetStartNode();
}

// Each row must break one rule and no other, since the test accepts exactly one message. The fresh
// run these rows build on gives alpha_fencer strike and twin_blade, alpha_hunter strike and focus,
// and no spare cards.
const BrokenRunRule kBrokenRunRules[] = {
    {"NegativeCoins", [](auto& s, auto&) { s.Save(ConstKeys::COINS, -5); }, "below zero: -5"},
    {"HealthOverMax", [](auto& s, auto&) { s.Save(SquadHealthKey("alpha_fencer"), 46); },
     "alpha_fencer has saved health 46 outside 0..45"},
    {"NegativeHealth", [](auto& s, auto&) { s.Save(SquadHealthKey("alpha_mage"), -1); },
     "saved health -1"},
    {"EmptyDeck",
     [](auto& s, auto&) {
         // The hunter's two cards go to the spares, so the squad's cards as a whole are unchanged
         // and just the empty deck is reported.
         s.Save("alpha_hunter", engine::StringList{});
         s.Save(ConstKeys::INVENTORY, engine::StringList{"strike", "focus"});
     },
     "alpha_hunter's deck is empty"},
    {"DeckOverItsSlots",
     [](auto& s, auto&) {
         // Focus moves from the hunter to the fencer: no card is lost or gained, and the hunter
         // keeps strike so that its deck is not empty.
         s.Save("alpha_hunter", engine::StringList{"strike"});
         s.Save("alpha_fencer", engine::StringList{"strike", "twin_blade", "focus"});
     },
     "alpha_fencer holds 3 cards in 2 open slots"},
    {"StartingCardsInTheSlotsALevelLocks",
     [](auto& s, auto&) {
         // The slots must raise no message here, neither for the starting cards nor for the third
         // card in the slot opened by key; feint, which nobody announced, is the one fault.
         s.Save(ConstKeys::DEFAULT_UNLOCKED_SLOT, 1);
         s.Save("alpha_fencer2", false);  // a key on the last slot, then a card into it
         s.Save("alpha_fencer", engine::StringList{"strike", "twin_blade", "feint"});
         s.Save(ConstKeys::INVENTORY, engine::StringList{});
     },
     "gained feint"},
    {"CardDuplicated",
     [](auto& s, auto&) { s.Save(ConstKeys::INVENTORY, engine::StringList{"strike"}); },
     "lost nothing, gained strike"},
    {"CardLost", [](auto& s, auto&) { s.Save("alpha_fencer", engine::StringList{"strike"}); },
     "lost twin_blade, gained nothing"},
    {"CardMovedToTheSpares",
     [](auto& s, auto&) {
         // Twin_blade leaves the deck and turns up among the spares, so the cards balance and
         // nothing may be reported.
         s.Save("alpha_fencer", engine::StringList{"strike"});
         s.Save(ConstKeys::INVENTORY, engine::StringList{"twin_blade"});
     },
     ""},
    {"CardTakenAsAnnounced",
     [](auto& s, auto& rules) {
         // Announced before the store changes, so the next check already expects the card. Without
         // this line the row would report feint as gained.
         rules.ExpectCard("feint");
         s.Save(ConstKeys::INVENTORY, engine::StringList{"feint"});
     },
     ""},
    {"CardUpgradedAsAnnounced",
     [](auto& s, auto& rules) {
         // An upgrade looks like one card lost and another gained; the announcement must account
         // for both halves.
         rules.ExpectUpgrade("twin_blade");
         s.Save("alpha_fencer", engine::StringList{"strike", "twin_blade_upgraded"});
     },
     ""},
    {"UpgradeOfAnotherCard",
     [](auto& s, auto& rules) {
         // The announcement covers twin_blade alone, so the change from strike to strike_upgraded
         // is still a fault.
         rules.ExpectUpgrade("twin_blade");
         s.Save("alpha_fencer", engine::StringList{"strike_upgraded", "twin_blade"});
     },
     "lost strike, gained strike_upgraded"},
    {"SquadOffTheMap",
     [](auto&, auto&) {
         // The stray is a real node and not null, so the rule has to look for it among the map's
         // own nodes.
         auto& stray = engine::GameObject::Create("StrayNode").AddComponent<MapNode>();
         map_kit::Squad()->currentNode = &stray;
     },
     "the squad stands on no node"},
    {"NodeGone", [](auto&, auto&) { engine::Destroy(&map_kit::Node(5, 0)->gameObject()); },
     "the map is not whole"},
    {"NodeWithoutALink", [](auto&, auto&) { StartNode()->connectedNodes.clear(); },
     "the map is not whole"},
};

// AppFixture already is a gtest Test, so only the parameter interface is added to it.
class RunSoakRules : public testing_support::AppFixture,
                     public ::testing::WithParamInterface<BrokenRunRule> {};

TEST_P(RunSoakRules, ABrokenRuleIsReportedOnceAndAGameActionIsNot) {
    // Saved before the scene opens, so that the map starts on this run.
    map_kit::SaveFreshRun(store());
    OpenGameScene("Map");
    RunFor(1.0f);
    // These stop the test early because the rows reach through both pointers.
    ASSERT_NE(map_kit::Generator(), nullptr);
    ASSERT_NE(map_kit::Squad()->currentNode.Get(), nullptr);

    autoplay::RunInvariants rules;
    rules.Begin(0, false);
    // Nothing may be reported before the break; otherwise a later message could not be laid to it.
    ASSERT_EQ(Joined(rules.Check()), "") << "a fresh run starts sound";
    GetParam().breakIt(store(), rules);
    RunFrames(1);
    const std::vector<std::string> reported = rules.Check();
    const std::string expected = GetParam().expected;
    if (expected.empty()) {
        // The change must pass without a message and must also have used up its announcement.
        EXPECT_EQ(Joined(reported), "");
        EXPECT_EQ(Joined(rules.Unfulfilled()), "") << "the announced change came";
        return;
    }
    // Asserted, as the next line indexes the first message.
    ASSERT_EQ(reported.size(), 1u) << Joined(reported);
    EXPECT_NE(reported[0].find(expected), std::string::npos) << reported[0];
    // The break is still in place, yet a second check stays silent: a lasting fault is told once,
    // not once a frame.
    EXPECT_EQ(Joined(rules.Check()), "") << "reported again";
}

// Rows give the tests their names, so a name must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Each, RunSoakRules, ::testing::ValuesIn(kBrokenRunRules),
                         [](const auto& info) { return std::string(info.param.name); });

// Needs no scene or store: announcements alone are recorded. Asking for the missing ones also
// clears them, so the second call returns nothing.
TEST(RunSoakRecord, AnAnnouncedCardThatNeverCameIsAFault) {
    autoplay::RunInvariants rules;
    rules.ExpectCard("feint");
    rules.ExpectUpgrade("strike");
    const auto missing = rules.Unfulfilled();
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_EQ(missing[0], "the card feint never arrived");
    EXPECT_EQ(missing[1], "the upgrade of strike never arrived");
    EXPECT_TRUE(rules.Unfulfilled().empty());
}

// The time keeps its whole line, label included, while the others become bare numbers. All six
// numbers differ, so two fields swapped by the parser would show.
TEST(RunSoakRecord, TheRunEndScreensNumbersAreReadLineByLine) {
    const auto shown = autoplay::RunInvariants::ParseStatistics(
        "Play time: 12:05\nLevel: 1\nEnemies defeated: 14\nDamage dealt: 512\n"
        "Damage received: 230\nCards collected: 31\nDice used: 180\nCoins collected: 275");
    EXPECT_EQ(shown.timePlayed, "Play time: 12:05");
    EXPECT_EQ(shown.enemiesKilled, 14);
    EXPECT_EQ(shown.damageDealt, 512);
    EXPECT_EQ(shown.damageReceived, 230);
    EXPECT_EQ(shown.cardsCollected, 31);
    EXPECT_EQ(shown.diceUsed, 180);
    EXPECT_EQ(shown.coinsCollected, 275);
}

}  // namespace
