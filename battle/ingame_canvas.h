#pragma once
#include "engine/component.h"

// The battle screen's button panel.
class IngameCanvas : public engine::Component {
public:
    // Bound to the inventory button: the inventory opens, read-only in battle.
    void InventoryButton();
};
