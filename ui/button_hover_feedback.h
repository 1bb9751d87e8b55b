#pragma once
#include <string>

#include "engine/component.h"
#include "engine/event_system.h"
#include "engine/math.h"
#include "engine/tween.h"

// A button grows a little while the pointer is over it and settles back when
// it leaves; a click gives a light haptic pulse and plays a sound. A button
// that does not take input (not interactable) neither grows nor sounds.
class ButtonHoverFeedback : public engine::Component,
                            public engine::IPointerEnterHandler,
                            public engine::IPointerExitHandler,
                            public engine::IPointerClickHandler {
public:
    // Set in the scene.
    float hoverScale = 1.1f;
    float scaleDuration = 0.15f;
    // Empty: no click feedback at all.
    std::string clickSoundName;

    // The button's scale at rest, taken at creation.
    engine::Vec3 originalScale{1, 1, 1};
    engine::Tween currentTween;

    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
    void OnPointerClick(engine::PointerEventData&) override;

protected:
    void Awake() override;
    // A button hidden while hovered never hears the pointer leave: it comes
    // back at rest.
    void OnDisable() override;

private:
    void ScaleTo(engine::Vec3 scale);
};
