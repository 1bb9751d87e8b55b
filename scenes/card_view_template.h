#pragma once
#include "engine/game_object.h"

// The card view of the run's screens (rewards, shop, inventory, collection):
// the battle card's picture on the screen interface. Sizes are canvas units.
namespace card_view_template {

inline constexpr float kRewardCardWidth = 290;

// A card view `width` wide, as high as the card art; it fills its parent
// once placed (UICard::ResetToZero).
engine::Template CardViewTemplate(float width = kRewardCardWidth);

}  // namespace card_view_template
