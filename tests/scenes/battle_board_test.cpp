// The battle scene's board as the scene builds it: the squad and enemies on
// their places, the card rows with the leader's at the centre, three dice.
#include <gtest/gtest.h>

#include "battle/card.h"
#include "battle/card_manager.h"
#include "battle/dice.h"
#include "battle/dice_manager.h"
#include "battle/enemy_manager.h"
#include "battle/player.h"
#include "battle/player_manager.h"
#include "core/const_keys.h"
#include "support/app_fixture.h"

namespace {

class BattleBoard : public testing_support::AppFixture {};

TEST_F(BattleBoard, OpensWithTheSquadTheEnemiesTheRowsAndThreeRolledDice) {
    store().Save(ConstKeys::HAS_TUTORIAL_SHOWN, true);  // the battle starts at once
    OpenGameScene("Main");
    RunFor(2.5f);  // the first roll ends
    ASSERT_NE(PlayerManager::Instance, nullptr);
    auto& squad = PlayerManager::Instance->players;
    ASSERT_EQ(squad.size(), 3u);
    EXPECT_EQ(PlayerManager::Instance->GetLeader(), squad[0].Get());
    ASSERT_NE(EnemyManager::Instance, nullptr);
    EXPECT_EQ(EnemyManager::Instance->GetAllEnemies().size(), 2u);
    EXPECT_NE(EnemyManager::Instance->GetEnemyLeader(), nullptr);

    // Row 0 belongs to the leader and stands at the centre; the others at home.
    CardManager* cm = CardManager::Instance;
    ASSERT_NE(cm, nullptr);
    EXPECT_EQ(cm->cardLayouts[0]->transform().localPosition(), cm->centerPosition);
    for (size_t i = 1; i < 3; ++i)
        EXPECT_EQ(cm->cardLayouts[i]->transform().localPosition(), cm->originalPositions[i]);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(static_cast<size_t>(cm->cardLayouts[i]->Count()), squad[i]->cards.size());
        EXPECT_FALSE(squad[i]->cards.empty());
    }

    ASSERT_NE(DiceManager::Instance, nullptr);
    auto dice = DiceManager::Instance->GetDice();
    ASSERT_EQ(dice.size(), 3u);
    for (Dice* d : dice) {
        EXPECT_GE(d->value, 1);
        EXPECT_LE(d->value, 6);
    }
}

}  // namespace
