#pragma once
#include <functional>

#include "engine/transform.h"

class SettingsMenu;

namespace scenes {

// How the panel sits in its screen.
struct SettingsPanelUse {
    // During a run: a Resume button beside the two exits, and what it does.
    std::function<void()> onResume;
    // The battle cannot be built again for a new language without starting
    // it over, so there the language only shows.
    bool languageFixed = false;
};

// The settings over a screen: full screen, the two volumes, the language, and
// the exits. Hidden until opened; Escape closes it (as Resume does). The menu
// object itself stays active so the saved settings are applied when the
// screen starts.
SettingsMenu& AddSettingsPanel(engine::Transform& canvasRoot, SettingsPanelUse use = {});

}  // namespace scenes
