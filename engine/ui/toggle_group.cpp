/*
 * Holds unowned pointers to the toggles that registered themselves, and switches the others off
 * when one goes on.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle& t) {
    if (std::find(toggles_.begin(), toggles_.end(), &t) == toggles_.end()) toggles_.push_back(&t);
}

void ToggleGroup::UnregisterToggle(Toggle& t) {
    std::erase(toggles_, &t);
}

void ToggleGroup::NotifyToggleOn(Toggle& t) {
    // A copy, because SetIsOn runs listeners that may register or unregister toggles while the
    // loop is running.
    auto others = toggles_;
    for (Toggle* o : others)
        if (o != &t) o->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

bool ToggleGroup::AnyTogglesOnBut(const Toggle& t) const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [&t](Toggle* o) { return o != &t && o->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles_)
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff() {
    bool old = allowSwitchOff;
    // Without this the last toggle still on would refuse to go off; the previous setting is
    // restored after the loop.
    allowSwitchOff = true;
    auto all = toggles_;
    for (Toggle* t : all) t->SetIsOn(false);
    allowSwitchOff = old;
}

}  // namespace engine
