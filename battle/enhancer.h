#pragma once
#include "core/enhancer_data.h"
#include "engine/component.h"

// One collected enhancer in the battle.
class Enhancer : public engine::Component {
public:
    EnhancerDataPtr enhancerData;
};
