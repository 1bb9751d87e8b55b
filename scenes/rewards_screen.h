#pragma once
#include "engine/game_object.h"
#include "run/rewards_manager.h"

namespace scenes {

// The rewards screen over the map, built under `uiRoot`: the three offered
// cards (flying into `cardTarget` when taken), reroll and skip, and the
// extras. Returns its manager; the screen itself is its `rewardsCanvas`.
RewardsManager& AddRewardsScreen(engine::Transform& uiRoot, engine::GameObject& cardTarget);

}  // namespace scenes
