#include "run/rest_panel.h"

#include <algorithm>

#include "core/localization_helper.h"
#include "core/run_state.h"
#include "core/run_state_visits.h"
#include "engine/game_object.h"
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
        // The three members heal together or not at all.
        RunState::Transaction tx;
        for (const auto& member : MapCanvas::Instance->squadProfileList)
            if (member) RunState::ChangeSquadHealth(*member, HealFor(member->health));
        // The rest taken ends the visit in the same commit.
        RunState::FinishVisit(RunState::Visit::Kind::Rest);
    }
    gameObject().SetActive(false);
}
