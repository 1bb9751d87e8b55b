#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"

class RadioButton;

// A row of tabs over a set of pages: exactly one tab is selected (from the
// first frame on, when there are tabs), and only its page shows.
class RadioButtonGroup : public engine::Component {
public:
    // Set in the scene; left empty, the tabs on the group's object and its
    // active children are taken at creation, in hierarchy order.
    std::vector<engine::Ref<RadioButton>> radioButtons;
    std::vector<engine::Ref<engine::GameObject>> tutorialPages;
    engine::Ref<RadioButton> selectedButton;

    void SelectButton(RadioButton& btn);
    // Step through the tabs, wrapping at both ends.
    void SelectNext();
    void SelectPrevious();

protected:
    void Awake() override;
    void Start() override;

private:
    void Step(int by);
};
