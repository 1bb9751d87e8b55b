#pragma once
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

// A clickable control: a click on it (press and release over it) runs onClick
// while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData&) override {
        if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
    }
};

}  // namespace engine
