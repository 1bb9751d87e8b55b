#pragma once
#include "battle/card.h"
#include "battle/dice.h"
#include "battle/horizontal_layout_manager.h"
#include "battle/slot.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

// Turns the pointer into dice play: press a die in the row, drag it over the
// cards (an accepting slot previews its face in the card's text) and release
// it on a slot. An accepted die lies in the slot and the card plays once its
// slots are complete; a refused one goes back to its place in the row. A held
// die is always a member of the row or lies in a slot, so the next turn's
// fresh roll clears every die that was not consumed.
class DragDice : public engine::Component {
public:
    // Scene value: layer mask of the slots' colliders.
    int slotLayer = 0;
    // The die's scale while it lies in a slot: no larger than the socket.
    float placedScale = 1;

    // Found at the first frame: the die on this object and the nearest row
    // among its parents (the dice manager's row for a die that starts in a slot).
    engine::Ref<Dice> dice;
    engine::Ref<HorizontalLayoutManager> diceRow;

    engine::Vec3 originalPosition;  // where the die was picked up
    engine::Ref<Slot> currentSlot;  // the slot the die was placed in
    engine::Ref<Card> currentCard;  // the last card that previewed this die's face

    // Damage a burned die costs the squad's leader when it is used.
    static constexpr int kBurnDamage = 2;

    // The pointer holds this die.
    bool IsHeld() const { return pressed_ && dice && dice->isDraggable; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;


private:
    void Press();
    void Drag();
    void Release();
    bool IsDiceValidForSlot(const Card& card, const Slot& slot) const;
    void PlaceDiceInSlot(Slot& slot, Card& card);
    void ResetPosition();

    bool PointerOnThisDie() const;
    // The slot under the world point and the card it belongs to (either null).
    void SlotUnder(engine::Vec2 world, Slot*& slot, Card*& card) const;
    bool InRow() const;
    // Puts the die at its place in the row: a member keeps its place, any other
    // die joins at the end.
    void RejoinRow();
    void BurnCost();
    // Lights every free slot of a playable card that takes this die; off with false.
    void MarkAcceptingSlots(bool on);

    bool pressed_ = false;  // the pointer went down on this die and is still held
};
