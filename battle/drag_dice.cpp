/*
 * Each frame Update turns the mouse button's state into one hold of this die: Press when it goes
 * down on the die, Drag while it stays down, Release when it is up. A placement is recorded in
 * three links that have to agree: the die's parent transform, the slot's dice pointer and
 * currentSlot. Press undoes them when the die is lifted out of a slot, PlaceDiceInSlot sets them,
 * and ResetPosition clears them and returns the die to the row. Start has to find the die and its
 * row first, since Update does nothing without the die.
 */
#include "battle/drag_dice.h"

#include <string>

#include "battle/dice_manager.h"
#include "battle/health_bar.h"
#include "battle/player.h"
#include "battle/player_manager.h"
#include "core/sound_manager.h"
#include "engine/camera.h"
#include "engine/collider2d.h"
#include "engine/event_system.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace {

engine::Vec2 PointerWorld() {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return {};
    return cam->ScreenToWorldPoint(engine::Input::mousePosition()).xy();
}

bool OverUi() {
    return engine::EventSystem::Instance().IsPointerOverUI();
}

// The slot the die lies in: its parent slot, while that slot names it.
Slot* LyingSlot(const Dice& dice) {
    engine::Transform* parent = dice.transform().parent();
    if (!parent) return nullptr;
    Slot* slot = parent->gameObject().GetComponent<Slot>();
    // Parenthood alone does not count: once Press has cleared the slot's pointer, a die with no
    // row to rejoin is still the slot's child but no longer lies in it.
    return slot && slot->dice == &dice ? slot : nullptr;
}

}  // namespace

void DragDice::Start() {
    dice = gameObject().GetComponent<Dice>();
    engine::Transform* parent = transform().parent();
    // A die that starts in a slot has the card's slot row above it, not the dice row.
    if (parent && parent->gameObject().GetComponent<Slot>()) {
        if (DiceManager::Instance) diceRow = DiceManager::Instance->row();
    } else if (parent) {
        diceRow = parent->gameObject().GetComponentInParent<HorizontalLayoutManager>();
    }
    originalPosition = transform().position();
}

void DragDice::Update() {
    if (!dice) return;
    if (engine::Input::GetMouseButtonDown(0) && !OverUi() && PointerOnThisDie()) {
        pressed_ = true;
        Press();
    } else if (pressed_ && engine::Input::GetMouseButton(0) && dice->isDraggable && !OverUi()) {
        Drag();
    }
    // Tests that the button is up, not where the pointer is, so letting go over the interface also
    // ends the hold.
    if (pressed_ && !engine::Input::GetMouseButton(0)) {
        pressed_ = false;
        Release();
    }
}

bool DragDice::PointerOnThisDie() const {
    // OverlapPoint takes a mask, so the layer number is shifted into one: layer 3 becomes 8.
    engine::Collider2D* hit =
        engine::Physics2D::OverlapPoint(PointerWorld(), 1 << gameObject().layer());
    // The collider may sit on a child object. Where dice overlap, only the one whose collider is
    // returned reacts.
    return hit && hit->gameObject().GetComponentInParent<DragDice>() == this;
}

void DragDice::SlotUnder(engine::Vec2 world, Slot*& slot, Card*& card) const {
    slot = nullptr;
    card = nullptr;
    // slotLayer is a mask already, so it is passed without a shift.
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint(world, slotLayer);
    if (!hit) return;
    slot = hit->gameObject().GetComponent<Slot>();
    card = hit->gameObject().GetComponentInParent<Card>();
}

void DragDice::Press() {
    if (dice->isShocked) {
        engine::Log::Info("Cannot play shocked dice");
        return;
    }
    if (!dice->isDraggable) return;
    // Saved before any reparenting, because RejoinRow can move the die.
    originalPosition = transform().position();
    if (Slot* slot = LyingSlot(*dice)) {
        // Emptied before MarkAcceptingSlots runs, so the slot the die just left counts as free and
        // can light up again.
        slot->dice = nullptr;
        currentSlot = nullptr;
        // Back in the row while held: a refusal returns it there, and the next
        // turn's roll clears it with the row.
        transform().SetLocalScale({1, 1, 1});
        RejoinRow();
        // The row's layout may have moved the die; this keeps it where it was picked up.
        transform().SetPosition(originalPosition);
    }
    MarkAcceptingSlots(true);
    if (SoundManager::Instance) SoundManager::Instance->PlayOneShot("DragDice");
}

void DragDice::MarkAcceptingSlots(bool on) {
    for (Slot* slot : engine::FindObjectsOfType<Slot>()) {
        const Card* card = slot->gameObject().GetComponentInParent<Card>();
        // These are the conditions Release checks, so a lit slot is one that would accept the die.
        // With `on` false every slot goes dark.
        const bool takes = on && dice && card && !slot->dice && card->hasEnergy &&
                           !card->isMute && !dice->isShocked && IsDiceValidForSlot(*card, *slot);
        slot->MarkAccepting(takes);
    }
}

// A disabled die gets no further Update and so no Release; the lights and the hold have to end
// here.
void DragDice::OnDisable() {
    if (pressed_) MarkAcceptingSlots(false);
    pressed_ = false;
}

void DragDice::Drag() {
    const engine::Vec2 world = PointerWorld();
    transform().SetPosition({world.x, world.y, 0});
    Slot* slot = nullptr;
    Card* card = nullptr;
    SlotUnder(world, slot, card);
    if (slot && card) {
        if (IsDiceValidForSlot(*card, *slot)) {
            card->UpdateDesc(std::to_string(dice->value));
            currentCard = card;
        }
    } else if (currentCard) {
        // Off the slots, the last previewed card shows "X" in place of a face.
        currentCard->UpdateDesc("X");
    }
}

void DragDice::Release() {
    // Comes before every return below, so no outcome of the release leaves slots lit.
    MarkAcceptingSlots(false);
    if (!dice->isDraggable) return;
    // Over the interface nothing is placed; the die must not stay where it was let go.
    if (OverUi()) {
        ResetPosition();
        return;
    }
    Slot* slot = nullptr;
    Card* card = nullptr;
    SlotUnder(PointerWorld(), slot, card);
    if (slot && card && !slot->dice && IsDiceValidForSlot(*card, *slot) && card->hasEnergy &&
        !card->isMute && !dice->isShocked)
        PlaceDiceInSlot(*slot, *card);
    else
        ResetPosition();
}

bool DragDice::IsDiceValidForSlot(const Card& card, const Slot& slot) const {
    // An added card takes any face; other cards decide by face and slot number.
    return card.IsAddedCard() || card.ValidateDiceValue(dice->value, slot.slotNumber);
}

void DragDice::PlaceDiceInSlot(Slot& slot, Card& card) {
    if (SoundManager::Instance) SoundManager::Instance->Play("PlaceDice");
    transform().SetParent(&slot.transform());
    transform().SetPosition(slot.transform().position());
    transform().SetLocalScale({placedScale, placedScale, 1});
    slot.dice = dice;
    currentSlot = &slot;
    if (diceRow) diceRow->RemoveObject(gameObject());

    // Tested again before each use, because the burn damage and the card's action run in between.
    engine::Ref<Card> keep = &card;
    if (card.IsAddedCard()) {
        BurnCost();
        if (keep) keep->AdjustAddedValue(dice ? dice->value : 0);
    } else {
        if (!card.ValidateBothSlots()) return;  // waits for the other slot
        BurnCost();
        if (keep) keep->PerformAction();
    }
    if (keep) keep->ResetSlots();
}

void DragDice::BurnCost() {
    if (!dice || !dice->isBurned) return;
    // The burn is lifted before the damage and even when there is no leader to take it.
    dice->SetBurn(false);
    Player* leader = PlayerManager::Instance ? PlayerManager::Instance->GetLeader() : nullptr;
    if (leader && leader->healthBar) leader->healthBar->TakeDamage(kBurnDamage, false);
}

void DragDice::ResetPosition() {
    transform().SetPosition(originalPosition);
    if (Slot* slot = LyingSlot(*dice)) slot->dice = nullptr;
    // Only a slot that still names this die is emptied, so another die placed there since stays.
    if (currentSlot && currentSlot->dice == dice) currentSlot->dice = nullptr;
    currentSlot = nullptr;
    RejoinRow();
}

bool DragDice::InRow() const {
    if (!diceRow) return false;
    for (int i = 0; i < diceRow->Count(); ++i)
        if (diceRow->GetObjectAt(i) == &gameObject()) return true;
    return false;
}

void DragDice::RejoinRow() {
    if (!diceRow) return;
    if (transform().parent() != &diceRow->transform()) transform().SetParent(&diceRow->transform());
    // A die lifted from a slot was already added back by Press, so a refusal finds it here and
    // does not add it twice.
    if (InRow())
        diceRow->SetSpacing(diceRow->spacing);  // lays the row out again: the die to its place
    else
        diceRow->AddExistingObject(gameObject());
}
