/*
 * Makes the coin display shared by several screens: a plate with a coin icon and a number. The
 * tooltip belongs to the icon alone, and the returned text starts at "0" until the caller updates
 * it.
 */
#include "scenes/coin_plate.h"

#include "core/style.h"
#include "engine/ui/ui_image.h"
#include "overlays/ui_tooltip.h"

namespace scenes {

using namespace ui_builder;

// The pivot is the middle of the right edge, so the plate ends 40 units from the right side and,
// being 90 high, spans 20 to 110 units below the top.
Placement CoinPlacement() {
    return At({1, 1}, {-40, -65}, {250, 90}, {1, 0.5f});
}

engine::Text& AddCoinPlate(engine::Transform& parent, const std::string& name,
                           const Placement& p) {
    auto& plate = MakeImage(parent, name, p, "panel");
    auto& tip = MakeImage(plate.transform(), "CoinIcon", At({0, 0.5f}, {50, 0}, {60, 60}),
                          "icon_coin")
                    .gameObject()
                    .AddComponent<UITooltip>();
    tip.tooltipTitle = "tooltip_coins_title";
    tip.tooltipText = "tooltip_coins";
    return MakeText(plate.transform(), "CoinText", At({0, 0.5f}, {160, 0}, {140, 70}), "0",
                    style::kTextNumber, style::kGold, engine::TextAnchor::MiddleCenter, true);
}

}  // namespace scenes
