/*
 * Awake fills the tab list if it is empty and gives each tab its group, which the tabs need to
 * pass on clicks; Start then selects the first one. Clicks and steps all end in SelectButton,
 * which deselects the old tab before it selects the new.
 */
#include "ui/radio_button_group.h"

#include "engine/transform.h"
#include "ui/radio_button.h"

namespace {

void Collect(engine::GameObject& g, std::vector<engine::Ref<RadioButton>>& out) {
    for (RadioButton* b : g.GetComponents<RadioButton>()) out.emplace_back(b);
    for (int i = 0; i < g.transform().childCount(); ++i) {
        engine::GameObject& child = g.transform().GetChild(i)->gameObject();
        if (child.activeSelf()) Collect(child, out);
    }
}

}  // namespace

void RadioButtonGroup::Awake() {
    if (radioButtons.empty()) Collect(gameObject(), radioButtons);
    for (const auto& b : radioButtons)
        if (b) b->Initialize(*this);
}

void RadioButtonGroup::Start() {
    if (!radioButtons.empty() && radioButtons.front()) SelectButton(*radioButtons.front());
}

void RadioButtonGroup::SelectButton(RadioButton& btn) {
    // Selecting the current tab again changes nothing, so its animation does not start over.
    if (selectedButton.Get() == &btn) return;
    if (selectedButton) selectedButton->Deselect();
    selectedButton = &btn;
    btn.Select();
}

void RadioButtonGroup::SelectNext() {
    Step(1);
}

void RadioButtonGroup::SelectPrevious() {
    Step(-1);
}

void RadioButtonGroup::Step(int by) {
    const int n = static_cast<int>(radioButtons.size());
    if (n == 0) return;
    // With no tab selected, or one that is not in the list, steps count from the first.
    int current = 0;
    for (int i = 0; i < n; ++i)
        if (selectedButton && radioButtons[static_cast<size_t>(i)] == selectedButton.Get())
            current = i;
    // Adding n keeps the index from going negative: with 4 tabs, a step of -1 from tab 0 gives (0
    // - 1 + 4) % 4 = 3.
    const auto& next = radioButtons[static_cast<size_t>((current + by + n) % n)];
    if (next) SelectButton(*next);
}
