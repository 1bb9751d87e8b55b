#pragma once

// The card picture that the battle card and the card view both draw: the
// frame art is 256 x 360 and its parts sit at fixed points of it (pixels, y
// down from its top edge); sizes are shares of the card's width.
namespace card_art {

inline constexpr float kArtWidth = 256;
inline constexpr float kArtHeight = 360;

// The title has the band at the top of the frame to itself (two lines at
// most); the energy gem and the type icon sit on the corners above it.
inline constexpr float kTitleY = 46, kTitleLeft = 17, kTitleRight = 239;
// The body below the slots; the description is centred there and wraps.
inline constexpr float kDescriptionY = 247, kDescriptionLeft = 21, kDescriptionRight = 235;
inline constexpr float kEnergyX = 22, kEnergyY = -9;
inline constexpr float kTypeIconX = 232, kTypeIconY = -4;
inline constexpr float kSlotsY = 120;

inline constexpr float kGemSize = 0.22f;
inline constexpr float kTypeIconSize = 0.18f;
inline constexpr float kSlotSize = 0.28f;
inline constexpr float kSlotSpacing = 0.48f;  // between the centres of two slots
inline constexpr float kTextSize = 0.085f;

// Pictures by colour index (red, blue, green, yellow, purple) and by type.
inline constexpr const char* kFrames[5] = {"card_frame_0", "card_frame_1", "card_frame_2",
                                           "card_frame_3", "card_frame_4"};
inline constexpr const char* kEnergies[5] = {"card_energy_0", "card_energy_1", "card_energy_2",
                                             "card_energy_3", "card_energy_4"};
inline constexpr const char* kSlots[5] = {"card_slot_0", "card_slot_1", "card_slot_2",
                                          "card_slot_3", "card_slot_4"};
inline constexpr const char* kAttackIcon = "card_type_attack";
inline constexpr const char* kDefenceIcon = "card_type_defence";
inline constexpr const char* kSkillIcon = "card_type_skill";

}  // namespace card_art
