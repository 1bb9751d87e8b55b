#pragma once
#include <functional>

#include "engine/component.h"
#include "engine/event_system.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"

// A click on a control whose button is not interactable, which the button
// itself ignores: its owner says why the control is refused.
class RefusedClick : public engine::Component, public engine::IPointerClickHandler {
public:
    std::function<void()> onRefusedClick;

    void OnPointerClick(engine::PointerEventData& e) override {
        if (e.button != 0 || !onRefusedClick) return;
        auto* button = gameObject().GetComponent<engine::Button>();
        if (button && !button->IsInteractable()) onRefusedClick();
    }
};
