#include "run/inventory_slot.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "run/ui_card.h"

void InventorySlot::SetSlotStatus(bool defaultLockStatus) {
    auto& store = engine::SaveStore::Default();
    const std::string key = slotName + std::to_string(slotNumber);
    isLocked = store.HasKey(key) ? store.LoadBool(key, false) : !defaultLockStatus;
    if (!isLocked && lockedIcon) engine::Destroy(lockedIcon.Get());
}

bool InventorySlot::HasCard() {
    hasCard = false;
    for (engine::Transform* child : transform().children()) {
        auto& g = child->gameObject();
        if (!g.IsPendingDestroy() && g.GetComponent<UICard>()) hasCard = true;
    }
    return hasCard;
}

void InventorySlot::AddCard(const std::string& playerId, const std::string& cardId) {
    auto& store = engine::SaveStore::Default();
    engine::StringList list = store.LoadStringList(playerId, {});
    if (std::find(list.begin(), list.end(), cardId) != list.end()) return;
    list.push_back(cardId);
    store.Save(playerId, list);
    engine::Log::Info(playerId + " " + cardId);
}

void InventorySlot::RemoveCard(const std::string& playerId, const std::string& cardId) {
    auto& store = engine::SaveStore::Default();
    engine::StringList list = store.LoadStringList(playerId, {});
    const auto it = std::find(list.begin(), list.end(), cardId);
    if (it == list.end()) return;
    list.erase(it);
    store.Save(playerId, list);
}

engine::StringList InventorySlot::GetCardIds(const std::string& playerId) {
    return engine::SaveStore::Default().LoadStringList(playerId, {});
}
