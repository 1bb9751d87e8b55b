/*
 * Turns a click on the object's own button into one step of the radio group, back or forward by
 * isLeft; without a button or a group nothing happens.
 */
#include "ui/navigation_button.h"

#include "engine/game_object.h"
#include "ui/radio_button_group.h"

void NavigationButton::Awake() {
    button = gameObject().GetComponent<engine::Button>();
    engine::Ref<NavigationButton> self(*this);
    if (button)
        button->onClick.AddListener([self] {
            if (self) self->OnClick();
        });
}

void NavigationButton::OnClick() {
    if (!radioGroup) return;
    if (isLeft)
        radioGroup->SelectPrevious();
    else
        radioGroup->SelectNext();
}
