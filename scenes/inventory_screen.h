#pragma once
#include "engine/transform.h"
#include "run/inventory_manager.h"

namespace scenes {

// The inventory screen under `uiRoot`, hidden, with its manager: the three
// members (picture, name, health, three card slots each), the spare cards,
// the Key and Smith items with their counts and a close button. The part
// that takes input is the manager's `inventoryInteractable`; the close
// button stays outside it, so it works where the screen is read-only.
InventoryManager& AddInventoryScreen(engine::Transform& uiRoot);
// The label a refusal's line takes the place of while the screen is open (the
// spare cards' caption): the screen has no free room elsewhere.
engine::GameObject* RefusalPlace(InventoryManager& inventory);

}  // namespace scenes
