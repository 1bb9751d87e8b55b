/*
 * Plays the inventory sound and opens the inventory, each only when its singleton exists.
 */
#include "battle/ingame_canvas.h"

#include "core/sound_manager.h"
#include "run/inventory_manager.h"

void IngameCanvas::InventoryButton() {
    if (SoundManager::Instance) SoundManager::Instance->Play("InventoryOpen");
    if (InventoryManager::Instance) InventoryManager::Instance->Init(true);
}
