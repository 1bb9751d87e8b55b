#include "run/rest_panel.h"

#include <algorithm>

#include "core/const_keys.h"
#include "core/localization_helper.h"
#include "engine/game_object.h"
#include "engine/save_store.h"
#include "run/map_canvas.h"

int RestPanel::HealFor(int maxHealth) const {
    if (maxHealth <= 0 || healPercent <= 0) return 0;
    // Rounded up: a rest always gives something back.
    return (maxHealth * healPercent + 99) / 100;
}

void RestPanel::OnEnable() {
    if (amountText)
        amountText->SetText(LocalizationHelper::GetLocalizedText("map_rest_heal", healPercent));
}

void RestPanel::TakeRest() {
    if (MapCanvas::Instance) {
        auto& store = engine::SaveStore::Default();
        // The three members heal together or not at all.
        engine::SaveStore::Transaction tx(store);
        for (const auto& member : MapCanvas::Instance->squadProfileList) {
            if (!member) continue;
            const std::string key = member->squadId + ConstKeys::SQUAD_HEALTH;
            int health = store.LoadInt(key, member->health);
            if (health < 0 || health > member->health) health = member->health;  // -1: full
            store.Save(key, std::min(member->health, health + HealFor(member->health)));
        }
    }
    gameObject().SetActive(false);
}
