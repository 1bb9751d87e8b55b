#pragma once
#include <string>

#include "engine/component.h"
#include "engine/event_system.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/save_store.h"

// One card slot of a squad member in the inventory, or the spare area
// ("Inventory"). The decks and the spare list live in the save store under
// `slotName`; the slot holds the card view of its entry.
class UICard;

class InventorySlot : public engine::Component, public engine::IDropHandler {
public:
    static constexpr const char* kSpareSlot = "Inventory";

    // The member's `squadId` (set by the inventory) or "Inventory" (set in the scene).
    std::string slotName;
    int slotNumber = 0;  // 0 to 2 within its member; set in the scene
    bool isLocked = false;
    engine::Ref<engine::GameObject> lockedIcon;  // tagged "Lock"
    engine::Ref<engine::GameObject> lockBadge;   // tagged "Lock": the lock over a covering card
    bool hasCard = false;                        // the last HasCard()

    // Sets the lock from the saved flag, else from the default (true: open).
    void SetSlotStatus(bool defaultLockStatus);
    // Whether a child of the slot carries a card view (one about to be
    // destroyed does not count).
    bool HasCard();
    bool IsSpare() const { return slotName == kSpareSlot; }

    // One text added to (unless already there) or removed from (the first
    // equal one) the list saved under `playerId`.
    static void AddCard(const std::string& playerId, const std::string& cardId);
    static void RemoveCard(const std::string& playerId, const std::string& cardId);
    static engine::StringList GetCardIds(const std::string& playerId);
    // A card view's entry in its own list: with "_upgraded" when it shows
    // upgraded and its list holds that text.
    static std::string EntryOf(const UICard& card);

    // Locks (true) or unlocks the slot and saves it; false when refused.
    bool ChangeLockStatus(bool status);

    // A card view dropped here: it moves, swaps or is refused.
    void OnDrop(engine::PointerEventData& e) override;

protected:
    // Cards come and go by drags, swaps and refreshes: the marks follow each frame.
    void LateUpdate() override { ShowLock(); }

private:
    // The lock's marks follow isLocked and whether a card covers the slot.
    void ShowLock();
    // Moves the card's entry from `from` to this slot's list as one transaction, and the
    // card with it; refused (logged) when this list holds the entry already.
    bool MoveHere(UICard& card, const std::string& from, const std::string& entry);
    void SwapCards(UICard& droppedCard);
};
