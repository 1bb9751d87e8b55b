#include "battle/enhancer_actions.h"

#include "battle/flow_manager.h"
#include "engine/game_object.h"

void EnhancerActions::Awake() {
    if (Instance != nullptr && Instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void EnhancerActions::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

engine::Routine EnhancerActions::UpdateCardCount(bool /*cardExhausted*/) {
    if (FlowManager::Instance) ++FlowManager::Instance->CardPlayedCount;
    co_return;
}
