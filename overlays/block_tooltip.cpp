/*
 * Describes a combatant's block from the linked health bar, and gives no description when the bar
 * is missing or its block is zero or less.
 */
#include "overlays/block_tooltip.h"

#include <string>

#include "battle/enemy.h"
#include "battle/health_bar.h"
#include "core/localization_helper.h"
#include "core/style.h"
#include "engine/game_object.h"
#include "engine/html_color.h"

std::optional<ObjectTooltip::Description> BlockTooltip::Describe() {
    if (!healthBar || healthBar->block <= 0) return std::nullopt;
    // The wording depends on the badge's place in the hierarchy, so it has to sit under its Enemy
    // to get the enemy text.
    const bool enemy = gameObject().GetComponentInParent<Enemy>() != nullptr;
    std::string color = "#";
    color += engine::ToHtmlStringRGB(style::kBlock);
    return Description{
        LocalizationHelper::GetLocalizedText("tooltip_block_title"),
        LocalizationHelper::GetLocalizedText(enemy ? "tooltip_block_enemy" : "tooltip_block_member",
                                             healthBar->block),
        color};
}
