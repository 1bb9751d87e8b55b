#include "run/coins_needed.h"

#include <string>

#include "core/run_state.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/world.h"

void CoinsNeeded::Start() {
    if (coinText) coinText->SetText(std::to_string(coinsNeeded));
    UpdateCoinStatus();
}

void CoinsNeeded::UpdateCoinStatus() {
    const bool affordable = RunState::CanPay(coinsNeeded);
    const float x = affordable ? 1.0f : 0.5f;
    if (coinText) coinText->color = {x, x, x, 1};
    if (auto* button = gameObject().GetComponentInParent<engine::Button>())
        button->interactable = affordable;
    if (engine::Transform* parent = transform().parent()) {
        auto& owner = parent->gameObject();
        auto* group = owner.GetComponent<engine::CanvasGroup>();
        if (!group) group = &owner.AddComponent<engine::CanvasGroup>();
        group->alpha = x;
    }
}

void CoinsNeeded::UpdateAll() {
    for (CoinsNeeded* tag : engine::FindObjectsOfType<CoinsNeeded>()) tag->UpdateCoinStatus();
}

CoinsNeeded* CoinsNeeded::Of(engine::GameObject& buyer) {
    if (auto* own = buyer.GetComponent<CoinsNeeded>()) return own;
    return buyer.GetComponentInChildren<CoinsNeeded>(/*includeInactive=*/false);
}
