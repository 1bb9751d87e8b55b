// One End Turn cycle on the simulated clock, looked at between its phases:
// each status acts at its own moment and no sooner.
#include <gtest/gtest.h>

#include "core/const_keys.h"
#include "engine/random.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "flow_kit.h"

namespace {

using namespace flow_kit;

class BattleClock : public Board {};

TEST_F(BattleClock, StatusesActAtTheirMomentsInOneEndTurn) {
    Enemy& enemy = AddEnemy("Spitter", 30, Profile(2, 2));
    Player& leader = *squad[0];
    RunFrames(1);
    flow->RollDiceSetSwap();
    RunFor(0.5f);
    ASSERT_TRUE(ButtonShown());
    ASSERT_EQ(Intent(enemy, Kind::Attack), 2);

    // What the turn's cards and the enemies gave.
    leader.AddAction(Of(Kind::Attack), &enemy, 6);
    leader.AddAction(Of(Kind::Block), &enemy, 2);
    leader.AddAction(Of(Kind::PersistentBlock), &enemy, 3);
    leader.AddAction(Of(Kind::Poison), &enemy, 3);
    enemy.AddAction(Of(Kind::Reflect), &leader, 4);
    squad[1]->AddStatusEffect(Of(Kind::Poison), 2);
    squad[2]->AddStatusEffect(Of(Kind::Burn), 2);

    flow->EndTurn();
    RunFor(0.3f);  // the squad's statuses are through; its attack is due at 0.6 s
    EXPECT_EQ(Health(enemy), 30);
    EXPECT_TRUE(dice->GetDice().empty()) << "End Turn takes the dice left";

    RunFor(0.5f);  // 0.8 s
    EXPECT_EQ(Health(enemy), 24);
    EXPECT_EQ(Block(leader), 2) << "Reflect answers half a second later";
    EXPECT_EQ(Status(enemy, Kind::Reflect), 4);

    RunFor(0.6f);  // 1.4 s: struck back with the smaller 4, through block then Persistent Block
    EXPECT_EQ(Block(leader), 0);
    EXPECT_EQ(Status(leader, Kind::PersistentBlock), 1);
    EXPECT_EQ(Health(leader), 20);
    EXPECT_EQ(Status(enemy, Kind::Reflect), -1);

    RunFor(0.5f);  // 1.9 s: the enemy phase begins at 2.1 s
    EXPECT_EQ(Health(enemy), 24);
    EXPECT_EQ(Status(enemy, Kind::Poison), 3);

    RunFor(0.5f);  // 2.4 s
    EXPECT_EQ(Health(enemy), 21) << "Poison past everything";
    EXPECT_EQ(Status(enemy, Kind::Poison), 2);
    EXPECT_EQ(Health(*squad[1]), 20) << "the squad's Poison waits for the turn start";

    RunFor(1.1f);  // 3.5 s: the enemy's attack lands at 3.7 s
    EXPECT_EQ(Health(leader), 20);
    RunFor(0.5f);  // 4.0 s
    EXPECT_EQ(Status(leader, Kind::PersistentBlock), -1) << "spent on the first point";
    EXPECT_EQ(Health(leader), 19);
    EXPECT_EQ(flow->TurnCount, 1);

    RunFor(1.0f);  // 5.0 s: the turn started at 4.7 s
    EXPECT_EQ(flow->TurnCount, 2);
    EXPECT_EQ(Health(*squad[1]), 18);
    EXPECT_EQ(Status(*squad[1], Kind::Poison), 1);
    ASSERT_EQ(dice->GetDice().size(), 3u);
    EXPECT_EQ(Status(*squad[2], Kind::Burn), 2) << "the next member's turn is after Poison's";
    for (Dice* d : dice->GetDice()) EXPECT_FALSE(d->isBurned);
    EXPECT_FALSE(ButtonShown());

    RunFor(1.0f);  // 6.0 s
    EXPECT_EQ(Status(*squad[2], Kind::Burn), -1);
    const std::vector<Dice*> row = dice->GetDice();
    EXPECT_TRUE(row[0]->isBurned && row[1]->isBurned);
    EXPECT_FALSE(row[2]->isBurned);
    EXPECT_FALSE(ButtonShown()) << "each burned die shows its effect first";

    RunFor(2.0f);
    EXPECT_TRUE(ButtonShown());
    EXPECT_EQ(Health(enemy), 21) << "the enemy's Poison waits for its phase";
    EXPECT_EQ(Health(leader), 19);
}

}  // namespace

// The same moments in the battle scene as it is built, End Turn clicked.
class BattleClockScene : public testing_support::AppFixture {
protected:
    static SkillDataPtr Of(Kind k) { return FlowManager::GetSkill(k); }
    static int Status(const Character& c, Kind k) {
        const Skill* s = c.GetStatusEffectSkill(Of(k));
        return s ? s->value : -1;
    }
    static int Health(const Character& c) { return c.healthBar->currentHealth; }
};

TEST_F(BattleClockScene, PoisonAndPersistentBlockActInTheirPhases) {
    engine::Random::Seed(11);
    store().Save(ConstKeys::HAS_TUTORIAL_SHOWN, true);  // the board free from the start
    OpenGameScene("Main");
    for (int i = 0; i < 600 && FlowManager::Instance->performingTurns(); ++i) RunFrames(1);
    engine::GameObject* button = engine::World::Instance().Find("EndTurnButton");
    ASSERT_NE(button, nullptr);
    Player& leader = *PlayerManager::Instance->GetLeader();
    Enemy& front = *EnemyManager::Instance->GetEnemyLeader();
    // One known intent on the board: the front enemy attacks for 4.
    for (Enemy* e : EnemyManager::Instance->GetAllEnemies()) {
        e->RemoveAllIntent();
        e->RemoveBlock();
    }
    front.AddIntent(Of(Kind::Attack), 4);
    leader.AddAction(Of(Kind::PersistentBlock), &front, 3);
    leader.AddAction(Of(Kind::Poison), &front, 2);
    const int leaderHealth = Health(leader);
    const int frontHealth = Health(front);

    engine::Rect r = engine::RectTransform::Of(*button).GetScreenRect();
    Click({r.x + r.w / 2, r.y + r.h / 2});
    RunFor(0.7f);  // no attacks to make: the enemy phase begins at 1.0 s
    EXPECT_EQ(Health(front), frontHealth);
    RunFor(0.6f);
    EXPECT_EQ(Health(front), frontHealth - 2);
    EXPECT_EQ(Status(front, Kind::Poison), 1);
    RunFor(1.0f);  // 2.3 s: the front enemy attacks at 2.6 s
    EXPECT_EQ(Status(leader, Kind::PersistentBlock), 3);
    RunFor(0.6f);
    EXPECT_EQ(Status(leader, Kind::PersistentBlock), -1);
    EXPECT_EQ(Health(leader), leaderHealth - 1) << "3 of the 4 absorbed";
}
