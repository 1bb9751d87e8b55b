#pragma once
#include <functional>

#include "engine/transform.h"
#include "scenes/ui_builder.h"

class RunMenu;

namespace scenes {

// Where the menu sits and what it does in its screen.
struct RunMenuUse {
    // The Menu button's place on the canvas.
    ui_builder::Placement button;
    // The battle: Escape keeps leaving for the map, the battle waits under the
    // menu and the language only shows.
    bool inBattle = false;
    // The map's screens that Escape does not close (shop, event, rewards, rest).
    std::function<bool()> screenOpen;
};

// The Menu button and the settings it opens during a run, with Resume, Main
// Menu and Quit. Built after the screen's other overlays, so it lies over
// them.
RunMenu& AddRunMenu(engine::Transform& canvasRoot, RunMenuUse use);

}  // namespace scenes
