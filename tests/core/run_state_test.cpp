// The run's facts without a scene: paying, healing, the squad, gaining an
// enhancer, the key table's defaults and New Game's wipe.
#include "core/run_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <optional>
#include <string>

#include "core/const_keys.h"
#include "core/save_keys.h"
#include "core/store_achievements.h"
#include "support/app_fixture.h"
#include "support/content_holder.h"

namespace {

using Item = EnhancerData::EnhancerItem;

class RunStateTest : public testing_support::AppFixture {
protected:
    // Gives the saved rows as a map, so that two states of the store compare by key and value,
    // whatever order the snapshot lists them in.
    std::map<std::string, std::string> Dump() {
        auto rows = store().Snapshot();
        return {rows.begin(), rows.end()};
    }
    // The health given here is the member's maximum. The current health lives in the store under a
    // key built from the id, so a member made here counts as unhurt until a test saves a value.
    static SquadProfilePtr Member(const std::string& id, int health) {
        auto m = std::make_shared<SquadProfile>();
        m->squadId = m->name = id;
        m->health = health;
        return m;
    }
    static EnhancerDataPtr Enhancer(Item kind, const std::string& desc) {
        auto e = std::make_shared<EnhancerData>();
        e->enhancerItem = kind;
        e->desc = desc;
        return e;
    }
};

TEST_F(RunStateTest, TryPayTakesTheExactPriceAndRefusesWhatTheCoinsDoNotCover) {
    struct Case {
        std::optional<int> coins;  // none: never saved
        int price;
        bool paid;
        int after;
    };
    // A price equal to the coins is covered and leaves 0, and a price of 0 is paid even with no
    // coins. Negative prices are refused: taking -1 from 10 would give 11 coins, and 10 - INT_MIN
    // does not fit in an int.
    const Case cases[] = {
        {10, 10, true, 0},   {10, 11, false, 10},      {10, 0, true, 10},
        {10, 3, true, 7},    {0, 0, true, 0},          {0, 1, false, 0},
        {10, -1, false, 10}, {10, INT_MIN, false, 10}, {std::nullopt, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("coins " + (c.coins ? std::to_string(*c.coins) : "none") + ", price " +
                     std::to_string(c.price));
        // Clears what the row before left behind. Without it, the last row, which saves no coins,
        // would start from the 10 of the INT_MIN row.
        store().DeleteKey(ConstKeys::COINS);
        if (c.coins) store().Save(ConstKeys::COINS, *c.coins);
        const auto before = Dump();
        // CanPay has to be asked before TryPay, which changes the coins: after paying 10 of 10,
        // the same question would be answered with no.
        EXPECT_EQ(RunState::CanPay(c.price), c.paid);
        EXPECT_EQ(RunState::TryPay(c.price), c.paid);
        EXPECT_EQ(RunState::Coins(), c.after);
        // A refusal writes nothing at all.
        if (!c.paid) {
            EXPECT_EQ(Dump(), before);
        }
    }
    // The -1 row goes through both CanPay and TryPay, yet the message is logged once in all.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "A negative price (-1) is not paid"), 1);
}

TEST_F(RunStateTest, SquadHealthHoldsEverySavedValueToTheBarUnderOneRule) {
    struct Case {
        std::optional<int> saved;
        int delta;
        int read;   // before the change
        int after;  // saved after ChangeSquadHealth
    };
    // Maximum 40. Missing or -1 means full; anything else is held to 1..40: only
    // a lost battle fells a member, and that ends the run.
    const Case cases[] = {
        {std::nullopt, 0, 40, 40}, {std::nullopt, -5, 40, 35}, {-1, 0, 40, 40}, {-1, -10, 40, 30},
        {25, 10, 25, 35},          {35, 10, 35, 40},           {5, -10, 5, 1},  {0, 3, 1, 4},
        {55, 0, 40, 40},           {55, -5, 40, 35},           {-6, 0, 1, 1},   {-6, 3, 1, 4},
        {20, INT_MIN, 20, 1},      {20, INT_MAX, 20, 40},
    };
    const SquadProfilePtr rogue = Member("Rogue", 40);
    for (const Case& c : cases) {
        SCOPED_TRACE((c.saved ? std::to_string(*c.saved) : "none") + " " + std::to_string(c.delta));
        store().DeleteKey(SquadHealthKey("Rogue"));
        if (c.saved) store().Save(SquadHealthKey("Rogue"), *c.saved);
        // Read before the change, to show that a value out of range is already held to the bar on
        // reading, whatever the store contains.
        EXPECT_EQ(RunState::SquadHealth(*rogue), c.read);
        // The change starts from the held value, not the raw one: a saved 0 reads as 1, and adding
        // 3 gives 4. Likewise 55 reads as 40, and -5 gives 35. The sum must not wrap either, since
        // 20 + INT_MAX is beyond an int and has to end at 40.
        RunState::ChangeSquadHealth(*rogue, c.delta);
        // The fallback of -99 lies outside 1..40, so a key that was never written cannot pass. The
        // first row relies on this: a change of 0 on a missing value still saves 40.
        EXPECT_EQ(store().LoadInt(SquadHealthKey("Rogue"), -99), c.after);
    }
}

TEST_F(RunStateTest, TheWholeSquadHealsEachToItsOwnMaximumAndSkipsAMissingMember) {
    const std::vector<SquadProfilePtr> squad = {Member("A", 30), nullptr, Member("B", 20),
                                                Member("C", 10)};
    store().Save(SquadHealthKey("A"), 12);
    store().Save(SquadHealthKey("B"), 18);  // C: never hurt
    // A goes from 12 to 17. B would reach 23 and stops at its maximum of 20. C has no saved value,
    // so it counts as full and stays at 10, which is now written. The null entry is passed over.
    RunState::ChangeSquadHealth(squad, 5);
    EXPECT_EQ(store().LoadInt(SquadHealthKey("A"), -99), 17);
    EXPECT_EQ(store().LoadInt(SquadHealthKey("B"), -99), 20);
    EXPECT_EQ(store().LoadInt(SquadHealthKey("C"), -99), 10);
    // Starting from 17, 20 and 10, a loss of 15 leaves 2 and 5, and C stops at 1 instead of
    // falling to -5.
    RunState::ChangeSquadHealth(squad, -15);
    EXPECT_EQ(RunState::SquadHealth(*squad[0]), 2);
    EXPECT_EQ(RunState::SquadHealth(*squad[2]), 5);
    EXPECT_EQ(RunState::SquadHealth(*squad[3]), 1);
}

TEST_F(RunStateTest, TheCurrentSquadIsItsGroupOfThreeFromTheCatalogue) {
    GameInstance& content = testing_support::InertContent();
    // Five members fill the first group of three and leave the second one short, so that both a
    // partial and an empty group can be tried.
    for (const char* id : {"m0", "m1", "m2", "m3", "m4"})
        content.SquadDataList.push_back(Member(id, 9));
    // Lists the current squad's ids and shows a null member as "-", so that the position of a gap
    // is compared as well.
    const auto ids = [] {
        std::vector<std::string> out;
        for (const auto& m : RunState::CurrentSquadMembers()) out.push_back(m ? m->squadId : "-");
        return out;
    };
    EXPECT_EQ(ids(), (std::vector<std::string>{"m0", "m1", "m2"}));  // never chosen: the first
    store().Save(ConstKeys::CURRENT_SQUAD, 1);
    // Group 1 starts at index 3 of the catalogue. Indexes 3 and 4 exist and 5 does not, so the
    // last place is null and the result still has three entries.
    EXPECT_EQ(ids(), (std::vector<std::string>{"m3", "m4", "-"}));
    store().Save(ConstKeys::CURRENT_SQUAD, 2);
    EXPECT_EQ(ids(), (std::vector<std::string>{"-", "-", "-"}));  // a group the catalogue lacks
    // Outside the three groups: a damaged save, held to the nearest group and saved so.
    for (auto [saved, repaired] : {std::pair{-1, 0}, std::pair{INT_MAX, 2}}) {
        store().Save(ConstKeys::CURRENT_SQUAD, saved);
        // This read makes the repair, so it must come before the look into the store on the next
        // line.
        EXPECT_EQ(RunState::CurrentSquad(), repaired) << saved;
        EXPECT_EQ(store().LoadInt(ConstKeys::CURRENT_SQUAD, -99), repaired) << saved;
    }
}

TEST_F(RunStateTest, AGainedEnhancerIsOwnedAndCollectedOnce) {
    GameInstance& content = testing_support::InertContent();
    content.EnhancerDataList = {Enhancer(Item::ArcSpark, "arc"), Enhancer(Item::StoneHand, "stone"),
                                Enhancer(Item::WarPaint, "paint")};
    EXPECT_TRUE(RunState::OwnedEnhancers().empty());
    // Gained in the order paint, arc, paint, while the catalogue holds arc, stone, paint. The
    // three lists checked below each treat order and repeats differently.
    RunState::GainEnhancer(*content.EnhancerDataList[2]);
    RunState::GainEnhancer(*content.EnhancerDataList[0]);
    RunState::GainEnhancer(*content.EnhancerDataList[2]);
    // The saved kinds keep the order of gaining and the repeat, so a second copy of the same
    // enhancer is not lost.
    EXPECT_EQ(RunState::OwnedEnhancerKinds(),
              (std::vector<int>{static_cast<int>(Item::WarPaint), static_cast<int>(Item::ArcSpark),
                                static_cast<int>(Item::WarPaint)}));
    // The records owned, once each and in the catalogue's order.
    const auto owned = RunState::OwnedEnhancers();
    ASSERT_EQ(owned.size(), 2u);
    EXPECT_EQ(owned[0]->desc, "arc");
    EXPECT_EQ(owned[1]->desc, "paint");
    // The collection is listed by description, in the order of first gain, and the second paint
    // adds no entry.
    EXPECT_EQ(store().LoadStringList(ConstKeys::COLLECTION_ENHANCERS),
              (engine::StringList{"paint", "arc"}));
}

TEST_F(RunStateTest, MissingKeysReadAsTheKeyTableSaysAndItemsNeverGoBelowZero) {
    EXPECT_EQ(RunState::Coins(), 0);
    EXPECT_EQ(RunState::OpenSlots(), 2);
    EXPECT_FALSE(RunState::RunStarted());
    EXPECT_FALSE(RunState::Has(RunState::Modifier::LastSlotLocked));
    // Every flag the game asks about is earnable until something clears it.
    for (const char* flag :
         {StoreAchievements::ACH_SMOOTH_OPERATOR, StoreAchievements::ACH_MASTER_STRATEGIST,
          StoreAchievements::ACH_TACTICAL_TAKEDOWN, StoreAchievements::ACH_CLEAN_SWEEP,
          StoreAchievements::ACH_ON_A_ROLL})
        EXPECT_TRUE(RunState::AchievementPending(flag)) << flag;
    EXPECT_FALSE(RunState::BattleEnemies().has_value());
    // Must stay ahead of the gains below: it shows that none of the reads above saved its default.
    EXPECT_TRUE(store().Snapshot().empty()) << "reads write nothing";

    // One key gained and two spent must end at 0. The fallback of -1 in the check tells a saved 0
    // from a key that is not there.
    RunState::GainItem(RunState::Item::UnlockKey);
    RunState::SpendItem(RunState::Item::UnlockKey);
    RunState::SpendItem(RunState::Item::UnlockKey);
    EXPECT_EQ(store().LoadInt(ConstKeys::UNLOCK_KEY, -1), 0);
    EXPECT_EQ(RunState::ItemCount(RunState::Item::SmithToken), 0);

    store().Save(ConstKeys::COINS, INT_MAX - 1);
    // INT_MAX - 1 plus 5 would overflow an int, so the gain has to stop at INT_MAX.
    RunState::GainCoins(5);
    EXPECT_EQ(RunState::Coins(), INT_MAX) << "a count stops at the end of its range";
}

TEST_F(RunStateTest, NewGameDeletesExactlyTheRunsKeysAndKeepsTheRest) {
    const std::vector<SquadProfilePtr> members = {Member("A", 10), nullptr, Member("B", 10)};
    // Gives each key of the table a value, so that the loop below can judge it by its lifetime,
    // whatever kind of value it normally holds.
    for (const SaveKeyInfo& k : kSaveKeys) store().Save(k.key, 7);
    // "Other" gets the same keys as A and B but is not passed to NewGame, so its health, deck and
    // slot locks must survive.
    for (const char* id : {"A", "B", "Other"}) {
        store().Save(SquadHealthKey(id), 3);
        store().Save(SquadDeckKey(id), engine::StringList{"strike"});
        for (int slot = 0; slot < 3; ++slot) store().Save(SquadSlotLockKey(id, slot), false);
    }
    const char* retired[] = {ConstKeys::CURRENT_BATTLE, ConstKeys::HEALTH_KEY,
                             ConstKeys::SQUAD_HEALTH, ConstKeys::BATTLE_DATA_LEVEL,
                             ConstKeys::BATTLE_DATA_CARDS_COLLECTED};
    for (const char* key : retired) store().Save(key, 1);
    store().Save("LocalizationLanguage", "en");
    const auto before = Dump();

    RunState::NewGame(members);
    const auto after = Dump();

    // Tells whether a key should be gone after NewGame. The key table answers first, by lifetime;
    // the keys of the named members and the retired ones are tried only when the table does not
    // list the key.
    auto runKey = [&](const std::string& key) {
        for (const SaveKeyInfo& k : kSaveKeys)
            if (k.key == key) return k.lifetime == SaveKeyLifetime::Run;
        for (const char* id : {"A", "B"}) {
            if (key == SquadHealthKey(id) || key == SquadDeckKey(id)) return true;
            for (int slot = 0; slot < 3; ++slot)
                if (key == SquadSlotLockKey(id, slot)) return true;
        }
        return std::find(std::begin(retired), std::end(retired), key) != std::end(retired);
    };
    for (const auto& [key, value] : before) {
        SCOPED_TRACE(key);
        // Left out of the comparison, because what matters is how the flag reads afterwards, which
        // is checked after the loop.
        if (key == ConstKeys::RUN_STARTED) continue;
        if (runKey(key)) {
            EXPECT_EQ(after.count(key), 0u);
        } else {
            // Stops the test here if the key is gone, since at() on the next line would throw.
            ASSERT_EQ(after.count(key), 1u);
            EXPECT_EQ(after.at(key), value);
        }
    }
    EXPECT_FALSE(RunState::RunStarted()) << "none to continue until the selection starts one";
    EXPECT_EQ(RunState::Deck("Other"), (engine::StringList{"strike"})) << "not a member named";
}

}  // namespace
