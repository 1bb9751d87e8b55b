// A run under way saved with a damaged value: each start repairs what it reads
// with one warning per repaired key, saves the repair, and the run plays on
// through its battles to its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "core/const_keys.h"
#include "core/save_keys.h"
#include "core/store_achievements.h"
#include "engine/random.h"
#include "engine/save_store.h"
#include "run/map_layout.h"
#include "run/map_save_data.h"
#include "scenes/map_kit.h"
#include "soak/soak_kit.h"
#include "support/app_fixture.h"
#include "tools/autoplay/autoplayer.h"

namespace {

using engine::SaveStore;
using engine::StringList;

// Damages a freshly saved run, lets the Autoplayer continue it to its end, and checks that each
// damaged key was repaired with one warning and that the repair reached the store. Each Damage
// pairs the break with the warnings it must bring and a predicate for the store afterwards;
// IntCase and MapCase build the two common shapes, and Damages() lists all the cases. The test
// seeds the store, plays on it and reads it again in that order, and the seeding store and the
// player each end with their own scope before the next step opens the same file.
struct Damage {
    const char* name;
    std::function<void(SaveStore&)> damage;
    // The start of each warning expected, one per repaired key.
    std::vector<std::string> warnings;
    // The store after the run no longer holds the damage: the repair was saved.
    std::function<bool(SaveStore&)> repaired;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case by name; without
// it a failing parameter would be shown as raw bytes.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

// An int key saved as `value`, read back as anything else after the run.
Damage IntCase(const char* name, std::string key, int value, const std::string& repair) {
    // The lambdas capture by copy because they outlive this call inside the returned Damage.
    // `repair` completes the expected text: COINS with -5 and "0..; repaired to 0" gives a warning
    // ending in "holds -5, outside 0..; repaired to 0".
    return {name, [key, value](SaveStore& s) { s.Save(key, value); },
            {"Save key " + key + " holds " + std::to_string(value) + ", outside " + repair},
            [key, value](SaveStore& s) { return s.LoadInt(key, value) != value; }};
}

bool Holds(const StringList& list, const std::string& card) {
    return std::find(list.begin(), list.end(), card) != list.end();
}

// A map record of a fresh map, the squad on its start, with `damage` done to it.
Damage MapCase(const char* name, std::function<void(nlohmann::json&)> damage, const char* why) {
    // `why` follows an opening bracket that is never closed here: only the start of a warning is
    // compared, so the text after the reason does not matter.
    return {name,
            [damage](SaveStore& s) {
                // A fixed seed gives the same map each time, which matters to the cases that reach
                // for a certain place, such as layer 4 node 1.
                engine::Random::Seed(5);
                nlohmann::json j = MapSaveData::Of(map_rules::GenerateMap(), 0, 0).ToJson();
                damage(j);
                s.SaveJson(ConstKeys::MAP_SAVE_DATA, j);
            },
            {std::string("Save key MapSaveData holds no whole map (") + why},
            [](SaveStore& s) {
                const auto j = s.LoadJson(ConstKeys::MAP_SAVE_DATA);
                // Having no map record passes too; a record that is there must read as a
                // MapSaveData, the alternative FromJson returns when it accepts the map.
                return !j || std::holds_alternative<MapSaveData>(MapSaveData::FromJson(*j));
            }};
}

const std::string kFencer = SquadHealthKey("alpha_fencer");

// An int outside a closed range is expected at the nearer end: for 0..2, a 7 becomes 2 and a -3
// becomes 0. A range written "0.." has no upper end, so only negative values are tried on it.
std::vector<Damage> Damages() {
    return {
        IntCase("HealthMinus10", kFencer, -10, "1..45; repaired to 1"),
        {"AllThreeAtZero",
         [](SaveStore& s) {
             // Three keys are damaged at once, so three warnings are due, one for each member.
             for (const char* m : {"alpha_fencer", "alpha_hunter", "alpha_mage"})
                 s.Save(SquadHealthKey(m), 0);
         },
         {"Save key alpha_fencerHealth holds 0, outside 1..45; repaired to 1",
          "Save key alpha_hunterHealth holds 0, outside 1..36; repaired to 1",
          "Save key alpha_mageHealth holds 0"},
         [](SaveStore& s) { return s.LoadInt(SquadHealthKey("alpha_hunter"), 0) != 0; }},
        IntCase("Health999OverItsMaximum", kFencer, 999, "1..45; repaired to 45"),
        IntCase("CoinsMinus5", ConstKeys::COINS, -5, "0..; repaired to 0"),
        IntCase("TotalCoinsMinus1", ConstKeys::TOTAL_COINS, -1, "0..; repaired to 0"),
        IntCase("CurrentSquad7", ConstKeys::CURRENT_SQUAD, 7, "0..2; repaired to 2"),
        IntCase("CurrentSquadMinus3", ConstKeys::CURRENT_SQUAD, -3, "0..2; repaired to 0"),
        IntCase("DiceUsedMinus7", ConstKeys::BATTLE_DATA_DICE_USED, -7, "0..; repaired to 0"),
        IntCase("CurrentRun9", ConstKeys::CURRENT_RUN, 9, "0..2; repaired to 2"),
        IntCase("CurrentRunMinus1", ConstKeys::CURRENT_RUN, -1, "0..2; repaired to 0"),
        IntCase("OpenSlots7", ConstKeys::DEFAULT_UNLOCKED_SLOT, 7, "0..3; repaired to 3"),
        IntCase("SmithTokensMinus2", ConstKeys::SMITH_KEY, -2, "0..; repaired to 0"),
        IntCase("UnlockKeysMinus1", ConstKeys::UNLOCK_KEY, -1, "0..; repaired to 0"),
        IntCase("BattlesWonMinus4", ConstKeys::BATTLE_NORMAL_FINISHED, -4, "0..; repaired to 0"),
        IntCase("DamageDealtMinus100", ConstKeys::BATTLE_DATA_DAMAGE_DEALT, -100,
                "0..; repaired to 0"),
        IntCase("EnemiesKilledMinus1", ConstKeys::BATTLE_DATA_ENEMIES_KILLED, -1,
                "0..; repaired to 0"),
        IntCase("EliteSlayerMinus2", StoreAchievements::ACH_ELITE_SLAYER, -2,
                "0..; repaired to 0"),
        {"DeckWithAnUnknownCard",
         [](SaveStore& s) { s.Save("alpha_fencer", StringList{"strike", "no_such_card"}); },
         {"Save key alpha_fencer holds [strike, no_such_card]; dropped the unknown "
          "[no_such_card]"},
         [](SaveStore& s) { return !Holds(s.LoadStringList("alpha_fencer"), "no_such_card"); }},
        {"MoreCardsThanSlots",
         [](SaveStore& s) {
             // All three cards are known, but the deck has fewer open slots: the first two stay
             // and the third, focus, is the one that must move.
             s.Save("alpha_fencer", StringList{"strike", "twin_blade", "focus"});
             // Empties the spare cards, so a focus found there later was not lying there at the
             // start.
             s.Save(ConstKeys::INVENTORY, StringList{});
         },
         {"Save key alpha_fencer holds [strike, twin_blade, focus]; moved [focus] past its "
          "open slots to the spare cards"},
         // Kept, not lost: the hunter's own focus and the fencer's, wherever the
         // run took them (a card upgraded keeps its id before the suffix).
         [](SaveStore& s) {
             int focus = 0;
             for (const char* list : {"alpha_fencer", "alpha_hunter", "alpha_mage", "Inventory"})
                 for (const std::string& card : s.LoadStringList(list))
                     focus += card.rfind("focus", 0) == 0 ? 1 : 0;
             // A minimum, not an exact count: a further focus gained on the way does no harm, but
             // finding just one means that a card was lost.
             return focus >= 2;
         }},
        {"SpareCardsWithAnUnknownCard",
         [](SaveStore& s) { s.Save(ConstKeys::INVENTORY, StringList{"ghost", "focus"}); },
         {"Save key Inventory holds [ghost, focus]; dropped the unknown [ghost]"},
         [](SaveStore& s) { return !Holds(s.LoadStringList(ConstKeys::INVENTORY), "ghost"); }},
        MapCase("MapOfThreeLayers",
                [](nlohmann::json& j) {
                    // Keeps layers 0 to 2, which are the 3 layers the warning counts.
                    j["layers"].erase(j["layers"].begin() + 3, j["layers"].end());
                },
                "3 layers, not 10"),
        MapCase("PositionPlus1e308",
                [](nlohmann::json& j) { j["layers"][3]["nodes"][0]["position"][0] = 1e308; },
                "layer 3 node 0 lies off the map"),
        MapCase("PositionMinus1e308",
                [](nlohmann::json& j) { j["layers"][4]["nodes"][1]["position"][1] = -1e308; },
                "layer 4 node 1 lies off the map"),
    };
}

class DamagedSave : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedSave, EachStartRepairsItWithOneWarningAndPlaysTheRunThroughItsBattles) {
#if defined(__SANITIZE_ADDRESS__)
    // A whole run costs some twenty times longer under the sanitizers: a third of the cases.
    const auto& all = Damages();
    const auto at = std::find_if(all.begin(), all.end(),
                                 [](const Damage& d) { return d.name == GetParam().name; });
    // Goes by the position in the list: cases 0, 3, 6 and so on run, so HealthMinus10 plays, the
    // next two are skipped and CoinsMinus5 plays again.
    if ((at - all.begin()) % 3 != 0) GTEST_SKIP() << "one case in three under the sanitizers";
#endif
    testing_support::TempDir dir;
    {
        SaveStore seed(dir.path() / "save.db");
        map_kit::SaveFreshRun(seed);
        seed.Save(ConstKeys::HAS_TUTORIAL_SHOWN, true);
        // Marks the battle on the squad's node as won, so that the run continues from the map and
        // not inside a battle.
        seed.Save(ConstKeys::CURRENT_BATTLE_STATUS, true);
        // Comes last, since writing the fresh run afterwards could put good values back over the
        // damage.
        GetParam().damage(seed);
    }
    // Declared outside the block below, so that the results outlive the player they are copied
    // from.
    autoplay::RunResult result;
    std::map<std::string, int> warnings;
    std::vector<std::string> faults;
    {
        autoplay::AutoplayConfig config;
        config.saveDir = dir.path();
        config.seed = 11;
        // Takes up the run saved above; a new run would not start from the damaged values.
        config.continueRun = true;
        autoplay::Autoplayer player(config);
        result = player.PlayRun();
        warnings = player.warnings();
        faults = player.faults();
    }
    // The run's own rules may see the damage before the game reads it; the
    // game itself logs no error.
    for (const std::string& fault : faults)
        EXPECT_EQ(fault.find("error logged"), std::string::npos) << fault;
    EXPECT_FALSE(result.stuck) << soak_kit::Joined(faults);
    // A run that ended before its first battle would not be stuck either, so the battles are
    // checked separately.
    EXPECT_GT(result.battles, 0);

    for (const std::string& expected : GetParam().warnings) {
        int count = 0;
        // Adds up the times, not the messages, so one warning logged twice gives 2 and fails just
        // like two different warnings with the same start.
        for (const auto& [message, times] : warnings)
            if (message.rfind(expected, 0) == 0) count += times;
        EXPECT_EQ(count, 1) << expected;
    }
    // The loop above looks only for expected warnings; this total also catches a repair of a key
    // that nobody damaged. AllThreeAtZero must come to 3, an IntCase to 1.
    int repairs = 0;
    for (const auto& [message, times] : warnings)
        if (message.rfind("Save key ", 0) == 0) repairs += times;
    EXPECT_EQ(repairs, static_cast<int>(GetParam().warnings.size())) << "one per repaired key";

    // Opened anew from the file, so the predicate sees what was really saved and not what the game
    // held in memory.
    SaveStore after(dir.path() / "save.db");
    EXPECT_TRUE(GetParam().repaired(after));
}

// The case names become part of the test names, so each must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Each, DamagedSave, ::testing::ValuesIn(Damages()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
