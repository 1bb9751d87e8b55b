#pragma once
#include "engine/game_object.h"
#include "run/event_manager.h"

namespace scenes {

// The events screen over the map: title, picture, description and three
// choice buttons. Health and smith icons fly to `inventory`.
EventManager& AddEventScreen(engine::Transform& uiRoot, engine::GameObject& inventory);

}  // namespace scenes
