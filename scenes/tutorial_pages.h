#pragma once
#include <functional>

#include "engine/game_object.h"
#include "engine/transform.h"

namespace scenes {

// How the game is played, as three pages behind tabs (the battle, the map,
// the inventory) with arrows between them, over a dark layer that takes every
// click meant for the screen below. Built inactive; the close button hides it
// after `onClose`.
engine::GameObject& AddTutorialPages(engine::Transform& parent, const char* name,
                                     std::function<void()> onClose = {});

}  // namespace scenes
