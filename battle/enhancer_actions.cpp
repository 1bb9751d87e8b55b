#include "battle/enhancer_actions.h"

#include "battle/flow_manager.h"
#include "engine/game_object.h"

engine::Routine EnhancerActions::UpdateCardCount(bool /*cardExhausted*/) {
    if (FlowManager::Instance) ++FlowManager::Instance->CardPlayedCount;
    co_return;
}
