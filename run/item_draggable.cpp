#include "run/item_draggable.h"

#include <algorithm>
#include <vector>

#include "core/run_state.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "run/inventory_manager.h"
#include "run/inventory_slot.h"
#include "run/ui_card.h"
#include "ui/tooltip_manager.h"

namespace {

// The first component of type T on `g` or above it.
template <class T>
T* Up(engine::GameObject* g) {
    for (; g; g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
        if (auto* c = g->GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace

RunState::Item ItemDraggable::Stock() const {
    return currentItem == DraggableItem::Key ? RunState::Item::UnlockKey
                                             : RunState::Item::SmithToken;
}

void ItemDraggable::Spend(RunState::Item item) {
    RunState::SpendItem(item);
}

void ItemDraggable::OnBeginDrag(engine::PointerEventData&) {
    if (!isDraggable) return;
    // Grabbed while it shrinks back: it is home at once, so home is what is kept.
    if (returning_) {
        StopRoutine(returnRoutine_);
        FinishReturn();
        if (!gameObject().activeInHierarchy()) return;
    }
    // Its tooltip stays behind, so it covers nothing the item is taken to.
    if (TooltipManager::Instance) TooltipManager::Instance->HideTooltip();
    originalPosition = transform().position();
}

void ItemDraggable::HidePreview() {
    if (hoveredCard) hoveredCard->HideUpgradedPreview();
    hoveredCard.Reset();
}

void ItemDraggable::OnDrag(engine::PointerEventData& e) {
    if (!isDraggable) return;
    transform().SetPosition({e.position.x, e.position.y, 0});
    if (currentItem != DraggableItem::Smith) return;
    std::vector<engine::GameObject*> hits;
    engine::EventSystem::Instance().RaycastAll(e.position, hits);
    UICard* card = nullptr;
    for (engine::GameObject* hit : hits)
        if ((card = Up<UICard>(hit))) break;
    if (!card || card->upgraded) {
        HidePreview();
        return;
    }
    if (card == hoveredCard.Get()) return;
    HidePreview();
    hoveredCard = card;
    card->ShowUpgradedPreview();
}

void ItemDraggable::OnEndDrag(engine::PointerEventData& e) {
    if (!isDraggable) return;
    std::vector<engine::GameObject*> hits;
    engine::EventSystem::Instance().RaycastAll(e.position, hits);
    InventorySlot* locked = nullptr;
    UICard* card = nullptr;
    for (engine::GameObject* hit : hits) {
        // A key finds the slot under whatever covers its lock (a level's starting card).
        auto* slot = Up<InventorySlot>(hit);
        if (slot && slot->isLocked && !locked) locked = slot;
        if (!card) card = Up<UICard>(hit);
    }
    bool used = false;
    // Stock and effect are kept together: a key is gone only with its slot open,
    // a token only with its card upgraded.
    RunState::Transaction tx;
    if (currentItem == DraggableItem::Key && locked) {
        used = RunState::ItemCount(RunState::Item::UnlockKey) > 0 && locked->ChangeLockStatus(false);
    } else if (currentItem == DraggableItem::Smith && card && !card->upgraded) {
        used = RunState::ItemCount(RunState::Item::SmithToken) > 0 && InventoryManager::Instance &&
               InventoryManager::Instance->UpgradeCard(card);
        if (used) hoveredCard.Reset();
    }
    if (!used) {
        HidePreview();
        transform().SetPosition(originalPosition);
        return;
    }
    spent_ = Stock();
    Spend(spent_);
    returning_ = true;
    returnRoutine_ = StartRoutine(ReturnAnimation());
}

void ItemDraggable::FinishReturn() {
    returning_ = false;
    transform().SetPosition(originalPosition);
    transform().SetLocalScale({1, 1, 1});
    if (RunState::ItemCount(spent_) <= 0) {
        gameObject().SetActive(false);
    } else {
        gameObject().SetActive(true);
        if (InventoryManager::Instance) InventoryManager::Instance->UpdateObjectState();
    }
}

engine::Routine ItemDraggable::ReturnAnimation() {
    const engine::Vec3 start = transform().localScale();
    float elapsed = 0;
    while (elapsed < kShrinkSeconds) {
        transform().SetLocalScale(start * (1 - std::min(1.0f, elapsed / kShrinkSeconds)));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    FinishReturn();
}
