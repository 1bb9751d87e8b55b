#include "scenes/inventory_screen.h"

#include <string>

#include "core/style.h"
#include "run/inventory_slot.h"
#include "scenes/card_view_template.h"
#include "scenes/ui_builder.h"

namespace scenes {

using engine::GameObject;
using namespace ui_builder;

namespace {

constexpr float kSlotWidth = 120;
constexpr float kSlotHeight = kSlotWidth * 360 / 256;

}  // namespace

void AddInventorySlots(InventoryManager& inventory, GameObject& screen) {
    inventory.inventoryObj = &screen;
    inventory.uiCardObj = card_view_template::CardViewTemplate(kSlotWidth);
    // Not shown yet: the screen that lays them out arrives with the inventory.
    auto& slots = MakeRect(screen.transform(), "Slots", Fill());
    slots.SetActive(false);
    std::vector<engine::Ref<GameObject>>* members[] = {
        &inventory.squad1_cardObj, &inventory.squad2_cardObj, &inventory.squad3_cardObj};
    for (int m = 0; m < 3; ++m) {
        for (int i = 0; i < 3; ++i) {
            auto& slot = MakeRect(
                slots.transform(), "Member" + std::to_string(m + 1) + "Slot" + std::to_string(i),
                At({0.5f, 0.5f}, {(i - 1) * (kSlotWidth + 10.0f), 0}, {kSlotWidth, kSlotHeight}));
            auto& s = slot.AddComponent<InventorySlot>();
            s.slotNumber = i;
            auto& lock =
                MakeImage(slot.transform(), "Lock", Fill(), "", style::Hex(0x05060C, 0.6f));
            lock.gameObject().SetTag("Lock");
            s.lockedIcon = &lock.gameObject();
            members[m]->emplace_back(slot);
        }
    }
    auto& spare = MakeRect(slots.transform(), "Spare", Fill());
    spare.AddComponent<InventorySlot>().slotName = InventorySlot::kSpareSlot;
    inventory.inventoryParent = &spare;
}

}  // namespace scenes
