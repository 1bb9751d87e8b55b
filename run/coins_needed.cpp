/*
 * Keeps a price tag, its button and its buyer's tint in step with the coins held. Start() writes
 * the price once; UpdateCoinStatus() works out the rest afresh on each call, so it must run again,
 * through UpdateAll(), whenever the coins change. ShowSold() takes a tag out of that cycle by
 * deactivating it.
 */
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

namespace {

// Adds the group if it is missing, so callers can set a tint on any object.
engine::CanvasGroup& GroupOn(engine::GameObject& g) {
    auto* group = g.GetComponent<engine::CanvasGroup>();
    return group ? *group : g.AddComponent<engine::CanvasGroup>();
}

}  // namespace

void CoinsNeeded::UpdateCoinStatus() {
    // offered is asked only once the price can be paid.
    const bool affordable = RunState::CanPay(coinsNeeded) && (!offered || offered());
    const float x = affordable ? 1.0f : 0.5f;
    if (coinText) coinText->color = {x, x, x, 1};
    if (auto* button = gameObject().GetComponentInParent<engine::Button>())
        button->interactable = affordable;
    if (engine::Transform* parent = transform().parent()) {
        // Dimmed, not faded: whatever lies behind never shows through, so a
        // bright card cannot pass for an affordable one.
        const float d = affordable ? 1.0f : kUnaffordableDim;
        // The tint goes on the parent to dim the whole offer. This tag lies beneath it, so it has
        // to opt out below and shows its state by text colour instead.
        GroupOn(parent->gameObject()).tint = {d, d, d, 1};
        GroupOn(gameObject()).ignoreParentTint = true;  // the price stays readable
    }
}

void CoinsNeeded::UpdateAll() {
    for (CoinsNeeded* tag : engine::FindObjectsOfType<CoinsNeeded>()) tag->UpdateCoinStatus();
}

CoinsNeeded* CoinsNeeded::Of(engine::GameObject& buyer) {
    if (auto* own = buyer.GetComponent<CoinsNeeded>()) return own;
    return buyer.GetComponentInChildren<CoinsNeeded>(/*includeInactive=*/false);
}

void CoinsNeeded::ShowSold(engine::GameObject& buyer) {
    if (auto* button = buyer.GetComponent<engine::Button>()) button->interactable = false;
    if (CoinsNeeded* tag = Of(buyer)) tag->gameObject().SetActive(false);
    // Set on the buyer itself, as the deactivated tag no longer does any dimming.
    GroupOn(buyer).tint = {kUnaffordableDim, kUnaffordableDim, kUnaffordableDim, 1};
}
