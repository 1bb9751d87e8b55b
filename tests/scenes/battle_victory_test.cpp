// A battle won through the pointer alone on the simulated clock: dice dragged
// onto the leader's card slots, End Turn clicked, enemies killed, and the
// victory found at the next turn start.
#include <gtest/gtest.h>

#include "battle/card.h"
#include "battle/card_manager.h"
#include "battle/dice.h"
#include "battle/dice_manager.h"
#include "battle/enemy.h"
#include "battle/enemy_manager.h"
#include "battle/flow_manager.h"
#include "battle/game_manager.h"
#include "battle/player.h"
#include "battle/player_manager.h"
#include "battle/slot.h"
#include "core/const_keys.h"
#include "engine/camera.h"
#include "engine/random.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "support/app_fixture.h"

namespace {

class BattleVictory : public testing_support::AppFixture {
protected:
    engine::Vec2 Screen(const engine::Transform& t) {
        return engine::Camera::main()->WorldToScreenPoint(t.position());
    }
    // The End Turn button once the turn flow shows it (null if it never does).
    engine::GameObject* EndTurnButton() {
        for (int i = 0; i < 600; ++i) {
            if (auto* g = engine::World::Instance().Find("EndTurnButton")) return g;
            if (GameManager::Instance->gameWon() || GameManager::Instance->gameover())
                return nullptr;
            RunFrames(1);
        }
        return nullptr;
    }
    engine::Vec2 Centre(engine::GameObject& g) {
        engine::Rect r = engine::RectTransform::Of(g).GetScreenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    // An empty slot of a leader's card with energy that takes `face`.
    Slot* SlotFor(int face) {
        Player* leader = PlayerManager::Instance->GetLeader();
        for (auto& c : leader->cards) {
            Card* card = c.Get();
            if (!card || card->currentEnergy <= 0 || card->isMute) continue;
            for (auto& s : card->slots) {
                if (!s || s->dice) continue;
                if (Card::RuleAccepts(card->RuleOf(s->slotNumber), face)) return s.Get();
            }
        }
        return nullptr;
    }
    // Drags every die that some slot takes; returns how many were placed.
    int PlaceDice() {
        int placed = 0;
        for (int guard = 0; guard < 6; ++guard) {
            bool moved = false;
            for (Dice* d : DiceManager::Instance->GetDice()) {
                if (!d->isDraggable) continue;
                Slot* slot = SlotFor(d->value);
                if (!slot) continue;
                Drag(Screen(d->transform()), Screen(slot->transform()), 12);
                RunFor(0.3f);
                ++placed;
                moved = true;
                break;  // the row changed; look again
            }
            if (!moved) break;
        }
        return placed;
    }
};

TEST_F(BattleVictory, DiceOnCardsAndEndTurnWinTheBattle) {
    engine::Random::Seed(2027);
    store().Save(ConstKeys::HAS_TUTORIAL_SHOWN, true);  // the board free from the start
    OpenGameScene("Main");
    RunFor(2.5f);  // the first roll and turn-start sequence
    ASSERT_NE(FlowManager::Instance, nullptr);
    ASSERT_EQ(EnemyManager::Instance->GetAllEnemies().size(), 2u);
    int placedTotal = 0;
    int turns = 0;
    for (; turns < 15; ++turns) {
        engine::GameObject* endTurn = EndTurnButton();  // shown when the turn-start sequence ends
        if (!endTurn) break;
        placedTotal += PlaceDice();
        Click(Centre(*endTurn));
        RunFor(2.5f);  // five phases 0.5 s apart, then the next turn start
    }
    ASSERT_FALSE(GameManager::Instance->gameover()) << "the squad fell in turn " << turns + 1;
    EXPECT_GT(placedTotal, 0);
    EXPECT_TRUE(EnemyManager::Instance->GetAllEnemies().empty());
    EXPECT_TRUE(GameManager::Instance->gameWon());
    EXPECT_FALSE(GameManager::Instance->gameover());
}

// The enemy leader felled by the squad's attack hands the lead on and is gone
// from the board once its death animation ends: no tilted body at "0/..."
// through the next turn.
TEST_F(BattleVictory, AFallenEnemyLeavesTheBoardByTheEndOfItsDeathAnimation) {
    engine::Random::Seed(2027);
    store().Save(ConstKeys::HAS_TUTORIAL_SHOWN, true);
    OpenGameScene("Main");
    RunFor(2.5f);
    Enemy* leader = EnemyManager::Instance->GetEnemyLeader();
    ASSERT_NE(leader, nullptr);
    leader->healthBar->currentHealth = 1;
    engine::GameObject* endTurn = EndTurnButton();
    ASSERT_NE(endTurn, nullptr);
    ASSERT_GT(PlaceDice(), 0);
    Click(Centre(*endTurn));
    for (int f = 0; f < 300 && !leader->isDead; ++f) RunFrames(1);
    ASSERT_TRUE(leader->isDead) << "the attack did not land";
    EXPECT_TRUE(leader->gameObject().activeInHierarchy());
    // The hand-over's 1 s, then the dissolve's wait and its 1 s.
    RunFor(3.1f);
    EXPECT_FALSE(leader->gameObject().activeInHierarchy());
    EXPECT_NE(EnemyManager::Instance->GetEnemyLeader(), leader);
}

}  // namespace
