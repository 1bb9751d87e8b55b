#pragma once
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/singleton.h"

// The squad's inventory. Its decks and spare cards arrive with their own
// work; for now it opens its panel, which its button closes.
class InventoryManager : public engine::SceneSingleton<InventoryManager> {
public:
    // Set in the scene; hidden at the first frame.
    engine::Ref<engine::GameObject> panel;
    // Opened from the map rather than from a reward.
    bool openedFromMap = false;

    void Init(bool fromMap) {
        openedFromMap = fromMap;
        if (panel) panel->SetActive(true);
    }

protected:
    void Start() override {
        if (panel) panel->SetActive(false);
    }
};
