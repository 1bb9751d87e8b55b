#include "run/inventory_slot.h"

#include <algorithm>

#include "core/card_id_rule.h"
#include "core/run_state.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "run/ui_card.h"
#include "ui/refusal_notice.h"

namespace {

bool Holds(const engine::StringList& list, const std::string& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

// A move that would put an entry into a list holding it already would lose
// the card (the add changes nothing): it is refused instead, `by` shaking.
void LogAlreadyHeld(const std::string& list, const std::string& entry, engine::GameObject& by) {
    engine::Log::Info("Card already in " + list + ": " + entry + " stays where it was");
    RefusalNotice::Refuse(&by, "notice_card_held");
}

// A deck keeps at least one card.
void LogLastCard(engine::GameObject& by) {
    engine::Log::Info("No cards to remove from the slot");
    RefusalNotice::Refuse(&by, "notice_last_card");
}

UICard* CardIn(engine::GameObject& holder) {
    for (engine::Transform* child : holder.transform().children()) {
        auto& g = child->gameObject();
        if (g.IsPendingDestroy()) continue;
        if (auto* card = g.GetComponent<UICard>()) return card;
    }
    return nullptr;
}

}  // namespace

void InventorySlot::SetSlotStatus(bool defaultLockStatus) {
    isLocked = RunState::SlotLocked(slotName, slotNumber).value_or(!defaultLockStatus);
    ShowLock();
}

void InventorySlot::ShowLock() {
    // Hidden rather than destroyed: a slot locked again (another run, another squad) shows them.
    // A card on the slot hides the lock's plate: the badge on its corner says it instead.
    const bool covered = lockBadge && CardIn(gameObject()) != nullptr;
    if (lockedIcon) lockedIcon->SetActive(isLocked && !covered);
    if (lockBadge) lockBadge->SetActive(isLocked && covered);
}

bool InventorySlot::ChangeLockStatus(bool status) {
    if (!status && slotNumber == 2 && RunState::Has(RunState::Modifier::LastSlotLocked)) {
        engine::Log::Info("This slot cannot be unlocked");
        RefusalNotice::Refuse(&gameObject(), "notice_cannot_unlock");
        return false;
    }
    // Nothing changed, nothing to pay for.
    if (isLocked == status) return false;
    isLocked = status;
    RunState::SaveSlotLocked(slotName, slotNumber, status);
    ShowLock();
    return true;
}

bool InventorySlot::HasCard() {
    hasCard = CardIn(gameObject()) != nullptr;
    return hasCard;
}

void InventorySlot::AddCard(const std::string& playerId, const std::string& cardId) {
    engine::StringList list = RunState::CardList(playerId);
    if (std::find(list.begin(), list.end(), cardId) != list.end()) return;
    list.push_back(cardId);
    RunState::SaveCardList(playerId, list);
    engine::Log::Info(playerId + " " + cardId);
}

void InventorySlot::RemoveCard(const std::string& playerId, const std::string& cardId) {
    engine::StringList list = RunState::CardList(playerId);
    const auto it = std::find(list.begin(), list.end(), cardId);
    if (it == list.end()) return;
    list.erase(it);
    RunState::SaveCardList(playerId, list);
}

engine::StringList InventorySlot::GetCardIds(const std::string& playerId) {
    return RunState::CardList(playerId);
}

std::string InventorySlot::EntryOf(const UICard& card) {
    if (!card.cardData) return {};
    const std::string& id = card.cardData->cardId;
    if (card.upgraded) {
        std::string upgraded = id + std::string(kUpgradedSuffix);
        if (Holds(GetCardIds(card.slot), upgraded)) return upgraded;
    }
    return id;
}

void InventorySlot::OnDrop(engine::PointerEventData& e) {
    // The spare area dragged to scroll it drops nothing.
    if (e.pointerDrag == &gameObject()) return;
    UICard* card = e.pointerDrag ? e.pointerDrag->GetComponent<UICard>() : nullptr;
    if (isLocked) {
        engine::Log::Info("Slot is locked");
        // A key dropped here opens it: only a card is refused.
        if (card) RefusalNotice::Refuse(&gameObject(), "notice_slot_locked");
        return;
    }
    if (!card) {
        engine::Log::Info("Dropped object is not a card");
        return;
    }
    // A card that was not lifted (a preview holds it) stays where it is.
    if (!card->IsDragging()) return;
    const std::string from = card->slot;
    const std::string entry = EntryOf(*card);
    // A view whose entry is not in its list would make a second card out of nothing.
    if (!Holds(GetCardIds(from), entry)) {
        engine::Log::Warning("Card " + entry + " is not in " + from + ": not moved");
        return;
    }
    if (IsSpare()) {
        if (GetCardIds(from).size() < 2) {
            LogLastCard(gameObject());
            return;
        }
        MoveHere(*card, from, entry);
        return;
    }
    // Back on the slot it came from: nothing moves.
    if (card->originalParent.Get() == &gameObject()) return;
    if (HasCard()) {
        engine::Log::Info("Slot is not empty");
        SwapCards(*card);
        return;
    }
    if (from == kSpareSlot) {
        engine::Log::Info("Removing card from inventory");
    } else {
        engine::Log::Info("Removing card from slot");
        if (GetCardIds(from).size() < 2) {
            LogLastCard(gameObject());
            return;
        }
    }
    // Refused before the log says it is added.
    if (from != slotName && Holds(GetCardIds(slotName), entry)) {
        LogAlreadyHeld(slotName, entry, gameObject());
        return;
    }
    engine::Log::Info("Adding card to slot");
    MoveHere(*card, from, entry);
}

bool InventorySlot::MoveHere(UICard& card, const std::string& from, const std::string& entry) {
    if (from != slotName && Holds(GetCardIds(slotName), entry)) {
        LogAlreadyHeld(slotName, entry, gameObject());
        return false;
    }
    {
        // Never in both lists or in neither, whenever the app stops.
        RunState::Transaction tx;
        RemoveCard(from, entry);
        AddCard(slotName, entry);
    }
    card.slot = slotName;
    card.MovedTo(gameObject());
    return true;
}

void InventorySlot::SwapCards(UICard& droppedCard) {
    UICard* occupant = CardIn(gameObject());
    InventorySlot* source = droppedCard.originalParent
                                ? droppedCard.originalParent->GetComponent<InventorySlot>()
                                : nullptr;
    if (!occupant || !source) return;
    const std::string to = occupant->slot;
    const std::string from = droppedCard.slot;
    const std::string occupantEntry = EntryOf(*occupant);
    const std::string droppedEntry = EntryOf(droppedCard);
    engine::StringList toList = GetCardIds(to);
    if (!Holds(toList, occupantEntry)) {
        engine::Log::Warning("Card " + occupantEntry + " is not in " + to + ": not swapped");
        return;
    }
    if (from == to) {
        // Within one deck the two change places and the deck keeps its order otherwise.
        auto a = std::find(toList.begin(), toList.end(), droppedEntry);
        auto b = std::find(toList.begin(), toList.end(), occupantEntry);
        std::iter_swap(a, b);
        RunState::SaveCardList(to, toList);
    } else {
        engine::StringList fromList = GetCardIds(from);
        if (Holds(toList, droppedEntry)) {
            LogAlreadyHeld(to, droppedEntry, gameObject());
            return;
        }
        if (Holds(fromList, occupantEntry)) {
            LogAlreadyHeld(from, occupantEntry, gameObject());
            return;
        }
        // Each takes the other's place, so a deck's entries stay in slot order.
        *std::find(toList.begin(), toList.end(), occupantEntry) = droppedEntry;
        if (from == kSpareSlot) {
            // The occupant's view goes to the end of the spare area, and so does its entry.
            fromList.erase(std::find(fromList.begin(), fromList.end(), droppedEntry));
            fromList.push_back(occupantEntry);
        } else {
            *std::find(fromList.begin(), fromList.end(), droppedEntry) = occupantEntry;
        }
        RunState::Transaction tx;
        RunState::SaveCardList(to, toList);
        RunState::SaveCardList(from, fromList);
    }
    engine::Log::Info(from + " " + occupantEntry);
    engine::Log::Info(to + " " + droppedEntry);
    occupant->transform().SetParent(&source->transform());
    occupant->slot = source->slotName;
    occupant->ResetToZero();
    droppedCard.MovedTo(gameObject());
    droppedCard.slot = slotName;
}
