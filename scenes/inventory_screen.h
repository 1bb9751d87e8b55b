#pragma once
#include "engine/game_object.h"
#include "run/inventory_manager.h"

namespace scenes {

// The inventory's card slots (three for each member) and its spare area,
// under `screen`, bound to `inventory`. The screen's own look and its drags
// come with the inventory's work; the slots already hold the decks, so a
// taken card finds its place.
void AddInventorySlots(InventoryManager& inventory, engine::GameObject& screen);

}  // namespace scenes
