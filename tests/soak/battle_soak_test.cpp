// Whole battles played through the pointer, many in a row on fixed seeds, with
// the board's rules checked after every frame; and those rules themselves,
// broken one at a time on a real board.
#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "battle/card.h"
#include "battle/dice.h"
#include "battle/dice_manager.h"
#include "battle/enemy.h"
#include "battle/enemy_manager.h"
#include "battle/health_bar.h"
#include "battle/player.h"
#include "battle/player_manager.h"
#include "battle/skill.h"
#include "battle/slot.h"
#include "core/const_keys.h"
#include "core/enhancer_data.h"
#include "engine/save_store.h"
#include "soak/soak_kit.h"
#include "support/app_fixture.h"
#include "tools/autoplay/autoplayer.h"
#include "tools/autoplay/board_invariants.h"

namespace {

using soak_kit::Joined;

// Fifty battles in five runs of ten, so the runs can go side by side; each run
// plays battles seeded from its seed on, on one save store.
class BattleSoak : public ::testing::TestWithParam<unsigned long long> {};

TEST_P(BattleSoak, TenBattlesKeepTheBoardsRulesAndSaveTheirResults) {
    constexpr int kBattles = 10;
    testing_support::TempDir dir;
    std::vector<autoplay::BattleResult> results;
    autoplay::Totals totals;
    {
        autoplay::AutoplayConfig config;
        config.saveDir = dir.path();
        config.seed = GetParam();
        config.checkInvariants = true;
        autoplay::Autoplayer player(config);
        for (int i = 0; i < kBattles; ++i) results.push_back(player.PlayBattle());
        totals = player.totals();
        EXPECT_TRUE(player.faults().empty()) << Joined(player.faults());
    }

    EXPECT_EQ(totals.battles, kBattles);
    EXPECT_EQ(totals.stuck, 0);
    EXPECT_EQ(totals.victories + totals.defeats, kBattles);
    EXPECT_GT(totals.victories, 0) << "no battle went back to the map";
    for (const auto& r : results) {
        SCOPED_TRACE("battle seed " + std::to_string(r.seed));
        EXPECT_GT(r.dicePlaced, 0);
        EXPECT_GT(r.turns, 0);
    }

    // The totals carry over from battle to battle through the store.
    engine::SaveStore store(dir.path() / "save.db");
    EXPECT_EQ(store.LoadInt(ConstKeys::BATTLE_NORMAL_FINISHED), kBattles);
    EXPECT_EQ(store.LoadInt(ConstKeys::BATTLE_ELITE_FINISHED), 0);
    const int placed = std::accumulate(results.begin(), results.end(), 0,
                                       [](int n, const auto& r) { return n + r.dicePlaced; });
    EXPECT_EQ(store.LoadInt(ConstKeys::BATTLE_DATA_DICE_USED), placed);
    EXPECT_GT(store.LoadInt(ConstKeys::BATTLE_DATA_DAMAGE_DEALT), 0);
    EXPECT_GT(store.LoadInt(ConstKeys::BATTLE_DATA_DAMAGE_RECEIVED), 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BattleSoak, ::testing::Values(7ull, 17ull, 27ull, 37ull, 47ull));

// With every enhancer kind held at once: extra dice, rerolls, flipped and
// replaced faces, block, heals and attacks from every side, all on one board.
TEST(BattleSoakEnhancers, BattlesWithEveryEnhancerKeepTheBoardsRulesAndLogNoError) {
    constexpr int kBattles = 6;
    testing_support::TempDir dir;
    autoplay::AutoplayConfig config;
    config.saveDir = dir.path();
    config.seed = 101;
    config.checkInvariants = true;
    for (size_t k = 0; k < EnumNames<EnhancerData::EnhancerItem>::Get().size(); ++k)
        config.enhancers.push_back(static_cast<int>(k));
    autoplay::Autoplayer player(config);
    int placed = 0;
    for (int i = 0; i < kBattles; ++i) placed += player.PlayBattle().dicePlaced;
    EXPECT_TRUE(player.faults().empty()) << Joined(player.faults());
    const autoplay::Totals& totals = player.totals();
    EXPECT_EQ(totals.stuck, 0);
    EXPECT_EQ(totals.victories + totals.defeats, kBattles);
    // Four dice a turn (the dragon's scale) and the turn-start rerolls still play.
    EXPECT_GE(placed, 4 * static_cast<int>(totals.turns) / 2);

    engine::SaveStore store(dir.path() / "save.db");
    EXPECT_EQ(store.LoadEnumList(ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED).size(),
              config.enhancers.size());
}

// ---- The rules, each broken on a board in its first player turn ----

struct BrokenRule {
    const char* name;
    std::function<void()> breakIt;
    const char* expected;  // part of the one message the break brings
    int frames;            // frames the break must last before it counts
};

Player* Member(size_t i) {
    return PlayerManager::Instance->players.at(i).Get();
}
Dice* RowDie(size_t i) {
    return DiceManager::Instance->GetDice().at(i);
}
Slot* LeaderSlot() {
    return Member(0)->cards.at(0)->slots.at(0).Get();
}
Skill* EnemyIcon() {
    for (Enemy* e : EnemyManager::Instance->GetAllEnemies())
        for (auto& icon : e->intents)
            if (icon) return icon.Get();
    return nullptr;
}

const BrokenRule kBrokenRules[] = {
    {"HealthOverMax",
     [] { Member(1)->healthBar->currentHealth = Member(1)->healthBar->maxHealth + 1; },
     "outside 0..", 1},
    {"NegativeHealth", [] { Member(2)->healthBar->currentHealth = -3; }, "health -3", 1},
    {"NegativeIcon", [] { EnemyIcon()->value = -1; }, "shows -1", 1},
    {"DieInRowAndSlot", [] { LeaderSlot()->dice = RowDie(0); }, "both in the row and in a slot", 1},
    {"DieInTwoSlots",
     [] {
         Dice* die = RowDie(0);
         DiceManager::Instance->row()->RemoveObject(die->gameObject());
         LeaderSlot()->dice = die;
         Member(1)->cards.at(0)->slots.at(0)->dice = die;
     },
     "held by 2 slots", 1},
    {"DieLostFromRow", [] { DiceManager::Instance->row()->RemoveObject(RowDie(0)->gameObject()); },
     "in neither the row nor a slot", autoplay::BoardInvariants::kLooseDieFrames + 1},
    {"TwoSquadLeaders", [] { Member(2)->isLeader = true; }, "the squad has 2 leaders", 1},
    {"NoEnemyLeader",
     [] {
         for (auto& e : EnemyManager::Instance->enemies)
             if (e) e->isLeader = false;
     },
     "the enemies have 0 leaders", 1},
};

class BattleSoakRules : public testing_support::AppFixture,
                        public ::testing::WithParamInterface<BrokenRule> {};

TEST_P(BattleSoakRules, ABrokenRuleIsReportedOnceAndOnlyAfterItsTime) {
    store().Save(ConstKeys::HAS_TUTORIAL_SHOWN, true);  // the battle starts at once
    OpenGameScene("Main");
    RunFor(2.5f);  // the first roll and turn start
    ASSERT_GE(DiceManager::Instance->GetDice().size(), 1u);
    ASSERT_NE(EnemyIcon(), nullptr);

    autoplay::BoardInvariants rules;
    ASSERT_EQ(Joined(rules.Check()), "") << "the board starts sound";
    GetParam().breakIt();
    std::vector<std::string> reported;
    for (int f = 1; f <= GetParam().frames; ++f) {
        if (f > 1) RunFrames(1);
        reported = rules.Check();
        if (f < GetParam().frames) {
            ASSERT_EQ(Joined(reported), "") << "early, at frame " << f;
        }
    }
    ASSERT_EQ(reported.size(), 1u) << Joined(reported);
    EXPECT_NE(reported[0].find(GetParam().expected), std::string::npos) << reported[0];
    EXPECT_EQ(Joined(rules.Check()), "") << "reported again";
}

INSTANTIATE_TEST_SUITE_P(Each, BattleSoakRules, ::testing::ValuesIn(kBrokenRules),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
