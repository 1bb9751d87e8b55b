// When End Turn is accepted: never before the first turn-start sequence has
// ended, never twice for one turn, never once the battle is over; and no turn
// starts after a squad member has fallen.
#include <gtest/gtest.h>

#include "flow_kit.h"

namespace {

using namespace flow_kit;

class FlowEndTurn : public Board {
protected:
    void SetUp() override {
        Board::SetUp();
        AddEnemy("Slime", 30, Profile(1, 1));
        RunFrames(1);
        // Poison makes the turn-start sequence last a second.
        squad[0]->AddStatusEffect(Of(Kind::Poison), 2);
    }
};

TEST_F(FlowEndTurn, RefusedUntilTheFirstTurnStartSequenceHasEnded) {
    flow->EndTurn();
    EXPECT_EQ(Refusals(), 1) << "before the battle's first turn";
    EXPECT_FALSE(ButtonShown());

    flow->RollDiceSetSwap();
    flow->EndTurn();
    EXPECT_EQ(Refusals(), 2) << "during the turn-start statuses";
    EXPECT_EQ(flow->TurnCount, 1);
    EXPECT_EQ(dice->GetDice().size(), 3u) << "the refused End Turn left the dice";
    EXPECT_FALSE(ButtonShown());

    RunFor(1.5f);
    EXPECT_TRUE(ButtonShown());
    EXPECT_FALSE(flow->performingTurns());
    flow->EndTurn();
    EXPECT_EQ(Refusals(), 2);
    EXPECT_TRUE(flow->performingTurns());
    EXPECT_FALSE(ButtonShown());
}

TEST_F(FlowEndTurn, OnePressRunsOneChainWhateverElseIsPressed) {
    flow->RollDiceSetSwap();
    RunFor(1.5f);
    flow->EndTurn();
    flow->EndTurn();
    EXPECT_EQ(Refusals(), 1);
    RunFor(1.0f);
    flow->EndTurn();  // during the chain
    RunFor(4.0f);     // chain, next turn start and its one-second Poison tick
    EXPECT_EQ(flow->TurnCount, 2);
    RunFor(5.0f);
    EXPECT_EQ(flow->TurnCount, 2) << "no second chain came after";
    EXPECT_TRUE(ButtonShown());
}

TEST_F(FlowEndTurn, RefusedOnceTheBattleIsWon) {
    flow->RollDiceSetSwap();
    RunFor(1.5f);
    // The last enemy falls; the victory is found at the next turn start.
    enemyLine->enemies[0]->healthBar->TakeDamage(100, true);
    flow->RollDiceSetSwap();
    ASSERT_TRUE(outcome->gameWon());
    EXPECT_EQ(flow->TurnCount, 1);
    flow->EndTurn();
    EXPECT_EQ(Refusals(), 1);
    EXPECT_FALSE(flow->performingTurns()) << "no chain started";
}

TEST_F(FlowEndTurn, RefusedOnceTheBattleIsLost) {
    flow->RollDiceSetSwap();
    RunFor(1.5f);
    ASSERT_FALSE(flow->performingTurns());
    squad[1]->healthBar->TakeDamage(100, true);
    ASSERT_TRUE(outcome->gameover());
    flow->EndTurn();
    EXPECT_EQ(Refusals(), 1);
    EXPECT_FALSE(flow->performingTurns()) << "no chain started";
}

TEST_F(FlowEndTurn, NoTurnStartsAfterASquadMemberHasFallen) {
    squad[2]->healthBar->Init(0, 20);  // fell before the battle's first turn
    flow->RollDiceSetSwap();
    EXPECT_EQ(flow->TurnCount, 0);
    EXPECT_TRUE(dice->GetDice().empty());
    flow->EndTurn();
    EXPECT_EQ(Refusals(), 1);
}

TEST_F(FlowEndTurn, ADefeatInTheChainLetsItFinishAndStartsNoTurn) {
    enemyLine->enemies[0]->enemyProfile = Profile(50, 50);
    flow->RollDiceSetSwap();
    RunFor(1.5f);
    flow->EndTurn();
    RunFor(6.0f);
    EXPECT_TRUE(outcome->gameover()) << "the enemy's 50 killed the leader";
    EXPECT_EQ(flow->TurnCount, 1);
    EXPECT_TRUE(dice->GetDice().empty()) << "no dice were rolled for a new turn";
    flow->EndTurn();
    EXPECT_EQ(Refusals(), 1);
}

}  // namespace
