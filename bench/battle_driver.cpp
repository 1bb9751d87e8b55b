/*
 * Steps a battle frame by frame until the player may act, then plays through pointer drags and
 * clicks. The manager singletons are read for the battle's state and for targets, whose positions
 * become screen points. Wait for the turn first, then place dice, then end the turn.
 */
#include "bench/battle_driver.h"

#include "battle/card.h"
#include "battle/dice.h"
#include "battle/dice_manager.h"
#include "battle/flow_manager.h"
#include "battle/game_manager.h"
#include "battle/player.h"
#include "battle/player_manager.h"
#include "battle/slot.h"
#include "engine/camera.h"
#include "engine/ui/rect_transform.h"

namespace bench_support {

namespace {

// The End Turn button while it is shown.
engine::GameObject* EndTurnButton() {
    // Null when the flow manager or button is missing or the button is inactive, so one check
    // covers all three.
    engine::Button* button =
        FlowManager::Instance ? FlowManager::Instance->endTurnButton.Get() : nullptr;
    return button && button->gameObject().activeInHierarchy() ? &button->gameObject() : nullptr;
}

engine::Vec2 OnScreen(const engine::Transform& t) {
    return engine::Camera::main()->WorldToScreenPoint(t.position());
}

}  // namespace

bool BattleDriver::BattleOver() const {
    // A missing GameManager counts as over but not as won, so waiting stops at once without one.
    return !GameManager::Instance || GameManager::Instance->gameWon() ||
           GameManager::Instance->gameover();
}

bool BattleDriver::Won() const {
    return GameManager::Instance && GameManager::Instance->gameWon();
}

bool BattleDriver::WaitForPlayerTurn() {
    // Runs at most 600 frames; the checks come before each frame, so a turn already offered costs
    // none.
    for (int i = 0; i < 600; ++i) {
        if (BattleOver()) return false;
        if (FlowManager::Instance && !FlowManager::Instance->performingTurns() && EndTurnButton())
            return true;
        game_.RunFrames(1);
    }
    return false;
}

Slot* BattleDriver::SlotFor(int face) const {
    Player* leader = PlayerManager::Instance ? PlayerManager::Instance->GetLeader() : nullptr;
    if (!leader) return nullptr;
    for (auto& c : leader->cards) {
        Card* card = c.Get();
        // First fit in card order: cards without energy, mute cards and filled slots are passed
        // over.
        if (!card || card->currentEnergy <= 0 || card->isMute) continue;
        for (auto& s : card->slots)
            if (s && !s->dice && Card::RuleAccepts(card->RuleOf(s->slotNumber), face))
                return s.Get();
    }
    return nullptr;
}

int BattleDriver::PlaceDice() {
    int placed = 0;
    // One drag per pass, then the dice are fetched anew. A pass without a drag ends the loop; the
    // cap of six ends it even if a die stays draggable.
    for (bool moved = true; moved && placed < 6;) {
        moved = false;
        if (!DiceManager::Instance) break;
        for (Dice* d : DiceManager::Instance->GetDice()) {
            if (!d->isDraggable) continue;
            Slot* slot = SlotFor(d->value);
            if (!slot) continue;
            game_.Drag(OnScreen(d->transform()), OnScreen(slot->transform()), 12);
            game_.RunFor(0.3f);  // the card plays its effect
            ++placed;
            moved = true;
            break;  // the row changed; look again
        }
    }
    return placed;
}

bool BattleDriver::ClickEndTurn() {
    engine::GameObject* button = EndTurnButton();
    if (!button) return false;
    engine::Rect r = engine::RectTransform::Of(*button).GetScreenRect();
    game_.Click({r.x + r.w / 2, r.y + r.h / 2});
    return true;
}

}  // namespace bench_support
