#pragma once
#include "engine/transform.h"

class SettingsMenu;

namespace scenes {

// The settings over a screen: full screen, the two volumes, the language, and
// the two exits. Hidden until opened; the menu object itself stays active so
// the saved settings are applied when the screen starts.
SettingsMenu& AddSettingsPanel(engine::Transform& canvasRoot);

}  // namespace scenes
