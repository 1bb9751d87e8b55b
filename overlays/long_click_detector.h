#pragma once
#include "engine/component.h"
#include "engine/event_system.h"

// On what can be held for its info panel: a combatant in the world (pressed by
// the first finger) or an enhancer widget on a canvas (pressed by the
// pointer). A press held for longClickDuration opens the panel once; that
// press then counts as no click on what lies under it.
class LongClickDetector : public engine::Component,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler,
                          public engine::IPointerExitHandler {
public:
    float longClickDuration = 0.5f;  // seconds of game time

    bool isPressed = false;
    double pressStartTime = 0;  // game time
    bool longClickTriggered = false;
    // A screen element (true) or a world object (false); decided at the first frame.
    bool isUIObject = false;

    // Screen-element mode.
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

protected:
    void Start() override;
    void Update() override;

private:
    // Whether the collider at `screen` belongs to this object (or to a part of it).
    bool HitsThis(engine::Vec2 screen) const;
    void Trigger();
};
