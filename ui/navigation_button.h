#pragma once
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/button.h"

class RadioButtonGroup;

// An arrow beside a row of tabs: steps to the previous tab (isLeft) or the
// next, wrapping around.
class NavigationButton : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<RadioButtonGroup> radioGroup;
    bool isLeft = true;
    // Its own button, taken at creation.
    engine::Ref<engine::Button> button;

protected:
    void Awake() override;

private:
    void OnClick();
};
