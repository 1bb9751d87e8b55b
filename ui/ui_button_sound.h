#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/event_system.h"
#include "engine/game_object.h"
#include "engine/object.h"

// A button's sounds: "ButtonHover" as the pointer comes over it, "ButtonClick"
// on a click; its decorations show only while it is hovered. A button that
// does not take input (not interactable) stays silent and undecorated.
class UIButtonSound : public engine::Component,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler,
                      public engine::IPointerClickHandler {
public:
    // Set in the scene.
    std::vector<engine::Ref<engine::GameObject>> showOnHover;
    bool playOnHover = true;

    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
    void OnPointerClick(engine::PointerEventData&) override;

protected:
    void Awake() override;
    // Hidden while hovered, it never hears the pointer leave.
    void OnDisable() override;

private:
    void ShowDecorations(bool shown);
};
