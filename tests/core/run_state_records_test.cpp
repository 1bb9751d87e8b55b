// The run's records of what a won battle still owes and of a visit left
// open: what a victory owes by battle kind, each read back as saved, a record
// with nothing left gone, and an unreadable one dropped with a warning.
#include <gtest/gtest.h>

#include <string>

#include "core/battle_data.h"
#include "core/const_keys.h"
#include "core/run_state_rewards.h"
#include "core/run_state_visits.h"
#include "support/app_fixture.h"

namespace {

using RunState::OwedRewards;
using RunState::Visit;

class RunStateRecords : public testing_support::AppFixture {};

// Each row names a battle kind and whether the smith is barred, and then what the record must
// hold. All rows pass 10 as the health argument, yet only the boss rows expect 10 back, so the
// normal and elite rows show that the amount is ignored for those kinds. Barring the smith turns
// off that one part: an elite win still owes its key.
TEST_F(RunStateRecords, AVictoryOwesTheExtrasOfItsKind) {
    struct Case {
        const char* kind;
        bool cannotUnlockSmith;
        bool key, smith;
        int health;
    };
    const Case cases[] = {
        {BattleData::BATTLE_NORMAL, false, false, false, 0},
        {BattleData::BATTLE_ELITE, false, true, true, 0},
        {BattleData::BATTLE_ELITE, true, true, false, 0},
        {BattleData::BATTLE_BOSS, false, true, true, 10},
        {BattleData::BATTLE_BOSS, true, true, false, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.cannotUnlockSmith ? ", no smith" : ""));
        const OwedRewards o = OwedRewards::ForVictory(c.kind, c.cannotUnlockSmith, 10);
        EXPECT_EQ(o.battleKind, c.kind);
        EXPECT_FALSE(o.drawn);
        EXPECT_TRUE(o.cardsPending && o.coinsPending) << "cards and coins after every kind";
        EXPECT_EQ(o.key, c.key);
        EXPECT_EQ(o.smith, c.smith);
        EXPECT_EQ(o.health, c.health);
        // Even the normal row, which owes no key, smith or health, is not done, because its cards
        // and coins are still pending.
        EXPECT_FALSE(o.Done());
    }
}

TEST_F(RunStateRecords, OwedRewardsReadBackAsSavedUntilNothingIsLeft) {
    EXPECT_FALSE(RunState::PendingRewards()) << "none before a victory";
    OwedRewards o = OwedRewards::ForVictory(BattleData::BATTLE_BOSS, false, 10);
    o.drawn = true;
    o.cards = {"strike", "focus", "bandage"};
    o.rerolls = 2;
    o.coins = 57;
    RunState::SavePendingRewards(o);
    const auto read = RunState::PendingRewards();
    // An assertion rather than an expectation, because the lines below dereference the optional.
    ASSERT_TRUE(read);
    EXPECT_EQ(read->battleKind, o.battleKind);
    EXPECT_EQ(read->cards, o.cards);
    EXPECT_EQ(read->rerolls, 2);
    EXPECT_EQ(read->coins, 57);
    EXPECT_TRUE(read->drawn && read->cardsPending && read->coinsPending && read->key &&
                read->smith);
    EXPECT_EQ(read->health, 10);

    // Each part taken in turn; the last one takes the record with it.
    o.cardsPending = false;
    o.coinsPending = false;
    o.key = false;
    o.health = 0;
    // Only the smith is still owed here. Coins stays at 57 and the card list is still filled, so
    // it is the pending flags, not the leftover amounts, that say what is left.
    RunState::SavePendingRewards(o);
    ASSERT_TRUE(RunState::PendingRewards());
    EXPECT_TRUE(RunState::PendingRewards()->smith);
    o.smith = false;
    RunState::SavePendingRewards(o);
    // Asks the store itself, since an empty result from PendingRewards could also come from a
    // record that is present but cannot be read.
    EXPECT_FALSE(store().HasKey(ConstKeys::PENDING_REWARDS));
}

TEST_F(RunStateRecords, AVisitReadsBackAsSavedAndAShopMarksEachSaleOnce) {
    EXPECT_FALSE(RunState::UnfinishedVisit());
    Visit v;
    v.kind = Visit::Kind::Shop;
    v.layer = 4;
    v.node = 2;
    v.drawn = true;
    // The empty second entry must survive the round trip. Were it dropped, "focus" would move from
    // index 2 to index 1 and the comparison of the whole list would fail.
    v.cards = {"strike", "", "focus", "bandage", "split"};
    v.enhancers = {3, -1, 7};
    RunState::SaveVisit(v);
    // The marks go to the saved record, not to the local v, so the visit has to be saved first.
    // Three calls leave two entries, in the order of the first sale, because the second "Key" adds
    // nothing.
    RunState::MarkVisitSold("Key");
    RunState::MarkVisitSold("Card2");
    RunState::MarkVisitSold("Key");
    const auto read = RunState::UnfinishedVisit();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->kind, Visit::Kind::Shop);
    EXPECT_EQ(read->layer, 4);
    EXPECT_EQ(read->node, 2);
    EXPECT_TRUE(read->drawn);
    EXPECT_EQ(read->cards, v.cards);
    EXPECT_EQ(read->enhancers, v.enhancers);
    EXPECT_EQ(read->sold, (engine::StringList{"Key", "Card2"}));
    EXPECT_TRUE(read->Sold("Card2"));
    EXPECT_FALSE(read->Sold("Card1"));

    // A campfire sells nothing.
    v.kind = Visit::Kind::Rest;
    v.sold.clear();
    // Saving replaces the whole record, so the two sales marked for the shop are gone before the
    // next mark is tried.
    RunState::SaveVisit(v);
    RunState::MarkVisitSold("Key");
    EXPECT_TRUE(RunState::UnfinishedVisit()->sold.empty());
    RunState::ClearVisit();
    EXPECT_FALSE(store().HasKey(ConstKeys::UNFINISHED_VISIT));
}

TEST_F(RunStateRecords, AnUnreadableRecordIsDroppedWithAWarning) {
    struct Case {
        const char* key;
        nlohmann::json value;
    };
    // The rewards rows are an object with only its battle kind and an array where an object
    // belongs. The visit rows are a layer given as text and a kind of 9.
    const Case cases[] = {
        {ConstKeys::PENDING_REWARDS, {{"battleKind", "NormalBattle"}}},
        {ConstKeys::PENDING_REWARDS, nlohmann::json::array({1, 2})},
        {ConstKeys::UNFINISHED_VISIT, {{"kind", 1}, {"layer", "four"}}},
        {ConstKeys::UNFINISHED_VISIT,
         {{"kind", 9}, {"layer", 1}, {"node", 0}, {"drawn", false}, {"cards", nlohmann::json::array()},
          {"enhancers", nlohmann::json::array()}, {"sold", nlohmann::json::array()}, {"event", -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value.dump());
        store().SaveJson(c.key, c.value);
        // Counted after the damaged value is stored and just before the read, so that the
        // difference is the read's own warnings.
        const int warnings = log.CountAt(engine::LogLevel::Warning);
        // The key is a C string, so one side is made a std::string to compare the text and not the
        // two pointers.
        const bool read = c.key == std::string(ConstKeys::PENDING_REWARDS)
                              ? RunState::PendingRewards().has_value()
                              : RunState::UnfinishedVisit().has_value();
        EXPECT_FALSE(read);
        EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), warnings + 1);
        EXPECT_FALSE(store().HasKey(c.key)) << "dropped, so the next read is quiet";
    }
}

}  // namespace

namespace {

// An owed count below 0 would take from the squad: it reads as 0, once, and is saved so.
TEST_F(RunStateRecords, ANegativeOwedCountIsRepairedWithOneWarningEach) {
    OwedRewards owed = OwedRewards::ForVictory(BattleData::BATTLE_BOSS, false, 10);
    owed.coins = -5;
    owed.health = -3;
    RunState::SavePendingRewards(owed);
    // Taken after the save, so the two warnings expected below belong to the first read: one for
    // coins at -5, one for health at -3.
    const int warnings = log.CountAt(engine::LogLevel::Warning);
    const auto read = RunState::PendingRewards();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->coins, 0);
    EXPECT_EQ(read->health, 0);
    EXPECT_TRUE(read->key) << "the rest of the record stands";
    EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), warnings + 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "Save key PendingRewards holds coins -5, outside 0..; repaired to 0"),
              1);
    ASSERT_TRUE(RunState::PendingRewards().has_value());
    EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), warnings + 2) << "saved repaired: quiet after";
}

}  // namespace
