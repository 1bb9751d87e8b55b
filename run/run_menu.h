#pragma once
#include <functional>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"

class SettingsMenu;

// The menu during a run, over the map or the battle: the settings with
// Resume, Main Menu and Quit. On the map Escape opens it when no overlay is
// open; in the battle Escape keeps leaving for the map, and the battle's time
// stands still while the menu is up, so no turn moves under it.
class RunMenu : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<SettingsMenu> settings;
    // Escape with nothing open opens the menu (the map).
    bool escapeOpens = false;
    // The battle waits under the menu.
    bool stopsTime = false;
    // A screen of the map that Escape does not close (shop, event, rewards,
    // rest) is up: Escape leaves it be.
    std::function<bool()> screenOpen;

    void Open();
    // Bound to the Resume button.
    void Resume();
    bool IsOpen() const;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void FollowPanel();

    bool stopped_ = false;  // this menu set the time scale to 0
};
