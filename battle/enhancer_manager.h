#pragma once
#include <vector>

#include "core/enhancer_data.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/singleton.h"

class Enhancer;

// The battle's enhancer bar, and the test whether the player holds a kind.
// Building the bar from the run's collected enhancers joins it later.
class EnhancerManager : public engine::SceneSingleton<EnhancerManager> {
public:
    // The bar's widgets in bar order.
    std::vector<engine::Ref<Enhancer>> enhancers;

    // The first widget of that kind, or null when none is held.
    Enhancer* HasEnhancerItem(EnhancerData::EnhancerItem item) const;
};
