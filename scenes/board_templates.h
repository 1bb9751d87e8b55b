#pragma once
#include "battle/card_action.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "scenes/card_art.h"

// The battle board's templates for dice, card slots and cards (what the scene
// holds, built in code). Sizes are world units.
namespace board_templates {

// Layers of the 2D colliders the dice drag and the swap drag look at.
inline constexpr int kDiceLayer = 8;
inline constexpr int kSlotLayer = 9;

inline constexpr float kDieSize = 1.35f;
// A card's texts read at 12 px or more on the smallest view (4:3, 48 px a unit).
inline constexpr float kCardWidth = 3.0f;
inline constexpr float kCardHeight = kCardWidth * card_art::kArtHeight / card_art::kArtWidth;
inline constexpr float kCardTextSize = kCardWidth * card_art::kTextSize;
inline constexpr float kSlotSize = kCardWidth * card_art::kSlotSize;

engine::Template DiceTemplate();
engine::Template SlotTemplate();
// `table` is the scene's card effect table, which every card plays through.
engine::Template CardTemplate(engine::Ref<CardAction> table);

}  // namespace board_templates
