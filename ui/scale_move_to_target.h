#pragma once
#include <functional>

#include "engine/component.h"

// A newly gained enhancer widget shows large at the centre of the screen, then
// flies into the last place of the enhancer row (the object tagged "EnhancerList").
class ScaleMoveToTarget : public engine::Component {
public:
    float animationTime = 0.25f;  // flight and shrink
    float delayAtCenter = 0.5f;

    static constexpr const char* kRowTag = "EnhancerList";
    // Run once the widget shows at the centre, before it flies: its owner hides
    // what stays behind (a shop widget's price tag).
    std::function<void()> onFlightStart;

    // Returns at once; the motion runs on.
    void TriggerAnimation();
};
