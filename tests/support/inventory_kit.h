#pragma once
// A run part-way through for tests of the inventory screen: decks, spare
// cards and items held, and the screen's objects.
#include <string>

#include "core/const_keys.h"
#include "engine/headless/headless_platform.h"
#include "engine/save_store.h"
#include "run/inventory_manager.h"
#include "run/inventory_slot.h"
#include "run/ui_card.h"

namespace inventory_kit {

// Squad 0 (fencer 42, hunter 36, mage 30 health) with the third slots open,
// one upgraded card, three spare cards, two keys and three smith tokens.
inline void SaveMidRun(engine::SaveStore& store) {
    store.Save(ConstKeys::RUN_STARTED, true);
    store.Save(ConstKeys::CURRENT_SQUAD, 0);
    store.Save(ConstKeys::DEFAULT_UNLOCKED_SLOT, 2);
    store.Save("alpha_fencer", engine::StringList{"strike", "twin_blade_upgraded"});
    store.Save("alpha_hunter", engine::StringList{"strike", "focus", "quick_jab"});
    store.Save("alpha_mage", engine::StringList{"poison_dart", "defend"});
    store.Save("alpha_hunter2", false);  // opened with a key earlier
    store.Save("alpha_fencerHealth", 25);
    store.Save(ConstKeys::INVENTORY, engine::StringList{"heavy_blow", "feint", "defend"});
    store.Save(ConstKeys::UNLOCK_KEY, 2);
    store.Save(ConstKeys::SMITH_KEY, 3);
}

inline InventoryManager& Inv() {
    return *InventoryManager::Instance;
}
inline const std::vector<engine::Ref<engine::GameObject>>& MemberSlots(int m) {
    return m == 0 ? Inv().squad1_cardObj : m == 1 ? Inv().squad2_cardObj : Inv().squad3_cardObj;
}
inline InventorySlot& Slot(int member, int i) {
    return *MemberSlots(member)[static_cast<size_t>(i)]->GetComponent<InventorySlot>();
}
inline InventorySlot& Spare() {
    return *Inv().inventoryParent->GetComponent<InventorySlot>();
}
// The card view in a slot or in the spare area (the i-th there), if any.
inline UICard* CardIn(engine::GameObject& holder, int i = 0) {
    for (engine::Transform* child : holder.transform().children()) {
        auto& g = child->gameObject();
        if (g.IsPendingDestroy()) continue;
        if (auto* card = g.GetComponent<UICard>(); card && i-- == 0) return card;
    }
    return nullptr;
}
inline UICard* CardIn(InventorySlot& slot, int i = 0) {
    return CardIn(slot.gameObject(), i);
}

// The first half of a drag: pressed at `from` and moved to `to` in `steps`,
// still held. Returns the frames to run.
inline int QueueLift(engine::HeadlessPlatform& p, engine::Vec2 from, engine::Vec2 to, int steps) {
    using engine::InputEvent;
    p.Queue({InputEvent::Type::Move, from}, 0);
    p.Queue({InputEvent::Type::Button, from, 0, true}, 1);
    for (int i = 1; i <= steps; ++i)
        p.Queue({InputEvent::Type::Move, from + (to - from) * (static_cast<float>(i) / steps)},
                static_cast<size_t>(1 + i));
    return steps + 2;
}
// The pointer moved on from `from` to `to` in `steps`, the button as it is.
inline int QueueMove(engine::HeadlessPlatform& p, engine::Vec2 from, engine::Vec2 to, int steps) {
    for (int i = 1; i <= steps; ++i)
        p.Queue({engine::InputEvent::Type::Move,
                 from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps))},
                static_cast<size_t>(i - 1));
    return steps;
}
// Its end: released where the pointer is.
inline int QueueRelease(engine::HeadlessPlatform& p, engine::Vec2 at) {
    p.Queue({engine::InputEvent::Type::Button, at, 0, false}, 0);
    return 1;
}

}  // namespace inventory_kit
