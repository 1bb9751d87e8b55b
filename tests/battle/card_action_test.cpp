// The card effect table's entries of the starting decks, run for the squad
// leader with the dice sum; an entry without an effect only warns.
#include "battle/card_action.h"

#include <gtest/gtest.h>

#include "battle/enemy_manager.h"
#include "battle/player_manager.h"
#include "combatant_kit.h"
#include "support/app_fixture.h"

namespace {

using combatant_kit::Kind;
using combatant_kit::Make;
using combatant_kit::Record;

// One leader on each side, both at 30 health, stands in for a whole battle. The tests call the
// effect table directly, so no card, die or turn is needed.
class CardEffects : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        auto& pm = engine::GameObject::Create("PlayerManager").AddComponent<PlayerManager>();
        auto& em = engine::GameObject::Create("EnemyManager").AddComponent<EnemyManager>();
        // The cards act on the leader of a line-up, so both characters must carry the flag and be
        // in their manager's list.
        leader = &Make<Player>("leader");
        leader->isLeader = true;
        leader->healthBar->Init(30, 30);
        pm.players.emplace_back(leader);
        enemy = &Make<Enemy>("enemy", {5, 0, 0});
        enemy->isLeader = true;
        enemy->healthBar->Init(30, 30);
        em.enemies.emplace_back(enemy);
        table = &engine::GameObject::Create("CardAction").AddComponent<CardAction>();
        for (Kind k : {Kind::Attack, Kind::Power, Kind::Poison})
            table->skillData.push_back(Record(k));
        RunFrames(1);
    }
    // Gives -1 when the leader has no such intent, which keeps "not there" apart from a value of
    // 0.
    int Intent(Kind k) {
        auto s = leader->GetIntentSkill(Record(k));
        return s ? s->value : -1;
    }
    int Status(Character& c, Kind k) {
        auto s = c.GetStatusEffectSkill(Record(k));
        return s ? s->value : -1;
    }
    Player* leader = nullptr;
    Enemy* enemy = nullptr;
    CardAction* table = nullptr;
};

// The arguments are the card, two dice and the upgrade flag; v is the sum of the dice. Effects add
// up from call to call, so the order of the calls matters: attack goes 4, then 4 + 2 * 3 = 10,
// then 10 + 2 + 5 = 17.
TEST_F(CardEffects, StartingDeckEntriesActOnTheLeaderWithTheDiceSum) {
    table->PerformAction(CardRef::Card1, 4, 0, false);  // attack v
    EXPECT_EQ(Intent(Kind::Attack), 4);
    table->PerformAction(CardRef::Card1, 3, 0, true);  // attack 2v
    EXPECT_EQ(Intent(Kind::Attack), 10);
    table->PerformAction(CardRef::Card4, 2, 5, false);  // attack v, two dice
    EXPECT_EQ(Intent(Kind::Attack), 17);
    table->PerformAction(CardRef::Card2, 6, 0, true);  // block 2v
    EXPECT_EQ(leader->healthBar->block, 12);
    table->PerformAction(CardRef::Card90, 1, 0, false);  // block 7 whatever the dice
    // 12 from the card before plus a flat 7.
    EXPECT_EQ(leader->healthBar->block, 19);
    table->PerformAction(CardRef::Card31, 3, 0, true);  // attack 2v; Power 2v
    // 17 + 2 * 3 = 23. The Power gained by the same card, also 6, is not counted into the attack's
    // value.
    EXPECT_EQ(Intent(Kind::Attack), 23);
    EXPECT_EQ(Status(*leader, Kind::Power), 6);
    table->PerformAction(CardRef::Card52, 5, 0, false);  // Poison v on the enemy leader
    EXPECT_EQ(Status(*enemy, Kind::Poison), 5);
    EXPECT_EQ(Status(*leader, Kind::Poison), -1);
    EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 0);
}

// The base and the upgraded effect are looked up separately, so each call gives its own warning.
// The -1 shows that no attack intent was made at all, not even one of value 0.
TEST_F(CardEffects, AnEntryOutsideTheTableWarnsAndChangesNothing) {
    const auto outside = static_cast<CardRef>(100);
    table->PerformAction(outside, 4, 0, false);
    table->PerformAction(outside, 4, 0, true);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "No base action assigned for cardRef: 100"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "No upgraded action assigned for cardRef: 100"),
              1);
    EXPECT_EQ(Intent(Kind::Attack), -1);
    EXPECT_EQ(leader->healthBar->block, 0);
}

}  // namespace
