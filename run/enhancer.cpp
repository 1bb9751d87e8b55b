/*
 * Displays an enhancer, counts its progress and handles gaining or buying it. Init() stores the
 * record the other methods rely on; a shop click goes to the ShopManager, while AddToInventory()
 * starts the flight and records the gain in RunState.
 */
#include "run/enhancer.h"

#include <string>

#include "core/run_state.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "run/coins_needed.h"
#include "run/shop_manager.h"
#include "ui/scale_move_to_target.h"

void Enhancer::Init(EnhancerDataPtr record, bool shop) {
    enhancerData = std::move(record);
    if (!enhancerData) return;
    if (iconSprite) iconSprite->SetSprite(enhancerData->enhancerIcon);
    if (!countTxt) return;
    const bool counted = !shop && enhancerData->count > 0;
    countTxt->gameObject().SetActive(counted);
    if (counted) countTxt->SetText("0/" + std::to_string(enhancerData->count));
}

int Enhancer::CycleStep(int value, int count) {
    // With a count of 3, values 1, 2, 3, 4 give 1, 2, 3, 1. A value of 0 leaves -1 here, which the
    // next line turns into 3.
    if (count <= 0) return 0;
    // Below 1 never comes from the counters; it would read as the cycle's end.
    const int k = (value - 1) % count;
    return (k < 0 ? k + count : k) + 1;
}

void Enhancer::UpdateCountData(int value) {
    if (!enhancerData || enhancerData->count <= 0 || !countTxt) return;
    countTxt->SetText(std::to_string(CycleStep(value, enhancerData->count)) + "/" +
                      std::to_string(enhancerData->count));
}

void Enhancer::AddToInventory() {
    auto* mover = gameObject().GetComponent<ScaleMoveToTarget>();
    // The mover must be on the object before this call; EventManager adds one if the template
    // lacks it.
    if (!mover) {
        engine::Log::Warning("ScaleMoveToTarget component not found on Enhancer.");
        return;
    }
    // Set before the animation is triggered, so the price tag is hidden even if the flight starts
    // at once.
    mover->onFlightStart = [this] {
        if (CoinsNeeded* tag = CoinsNeeded::Of(gameObject())) tag->gameObject().SetActive(false);
    };
    mover->TriggerAnimation();
    if (!enhancerData) return;

    RunState::GainEnhancer(*enhancerData);
}

void Enhancer::OnPointerClick(engine::PointerEventData& e) {
    if (!isShop || e.button != 0 || !ShopManager::Instance) return;
    ShopManager::Instance->PurchaseEnhancer(*this);
}
