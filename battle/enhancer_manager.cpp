#include "battle/enhancer_manager.h"

#include "battle/enhancer.h"
#include "engine/game_object.h"

Enhancer* EnhancerManager::HasEnhancerItem(EnhancerData::EnhancerItem item) const {
    for (const auto& e : enhancers)
        if (e && e->enhancerData && e->enhancerData->enhancerItem == item) return e.Get();
    return nullptr;
}
