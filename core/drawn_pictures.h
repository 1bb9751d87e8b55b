#pragma once
#include <string_view>

// The pictures the screens draw by a fixed name rather than through a record:
// dice faces, card parts, icons, map node badges, bars and panels. The content
// check needs each in the sprite folder, since a missing one only shows as a
// blank spot. Keep it in step with the names in scenes/ (a test reads them).
inline constexpr std::string_view kDrawnPictures[] = {
    "background_battle", "background_map", "background_title", "bar_back", "bar_fill_block",
    "bar_fill_health", "bar_fill_life", "button", "card_energy_0", "card_energy_1",
    "card_energy_2", "card_energy_3", "card_energy_4", "card_frame_0", "card_frame_1",
    "card_frame_2", "card_frame_3", "card_frame_4", "card_slot_0", "card_slot_1", "card_slot_2",
    "card_slot_3", "card_slot_4", "card_type_attack", "card_type_defence", "card_type_skill",
    "dice_1", "dice_2", "dice_3", "dice_4", "dice_5", "dice_6", "enhancer_unknown", "glow", "hover_mark",
    "icon_arrow_left", "icon_arrow_right", "icon_coin", "icon_health", "icon_health_lost",
    "icon_key", "icon_lock", "icon_smith", "icon_swap", "map_path_dot", "node_boss", "node_elite",
    "node_enemy", "node_rest", "node_shop", "node_start", "node_treasure", "panel", "panel_light",
    "particle", "skill_attack", "skill_block", "skill_burn", "skill_curse", "skill_shock",
    "skill_vampireseal", "slider_back", "slider_fill", "slider_handle", "squad_0", "squad_1",
    "squad_2", "squad_3", "squad_6",
};
