#pragma once
#include <vector>

#include "engine/component.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on; with allowSwitchOff false, also at
// least one once any is on (clicking the one that is on keeps it on).
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle& t);
    void UnregisterToggle(Toggle& t);
    // Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle& t);
    bool AnyTogglesOn() const;
    bool AnyTogglesOnBut(const Toggle& t) const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff();

private:
    std::vector<Toggle*> toggles_;
};

}  // namespace engine
