#include "scenes/enhancer_template.h"

#include "core/style.h"
#include "engine/game_object.h"
#include "overlays/long_click_detector.h"
#include "overlays/ui_tooltip.h"
#include "run/enhancer.h"
#include "scenes/ui_builder.h"
#include "ui/scale_move_to_target.h"

namespace enhancer_template {

using engine::GameObject;
using namespace ui_builder;

engine::Template EnhancerTemplate(Look look) {
    return [look](engine::Transform* parent) -> GameObject& {
        const float height = look.height();
        // The tile backs the counter, so the number reads on any backdrop.
        auto& tile = MakeImage(*parent, "Enhancer", At({0.5f, 0.5f}, {0, 0}, {look.width, height}),
                               "", style::Hex(0x161A28, 0.82f));
        auto& t = tile.transform();
        auto& widget = tile.gameObject().AddComponent<Enhancer>();
        auto& icon = MakeImage(
            t, "Icon", At({0.5f, 1}, {0, -2}, {look.iconSize, look.iconSize}, {0.5f, 1}), "");
        icon.preserveAspect = true;
        icon.raycastTarget = false;
        widget.iconSprite = &icon;
        widget.countTxt = &MakeText(
            t, "Count", At({0.5f, 0}, {0, 2}, {look.width, look.counterHeight}, {0.5f, 0}), "",
            look.counterFontSize, style::kText, engine::TextAnchor::MiddleCenter);
        // How a gained enhancer flies into the map's row.
        tile.gameObject().AddComponent<ScaleMoveToTarget>();
        // Hovered, its tooltip; held, its info panel.
        tile.gameObject().AddComponent<UITooltip>();
        tile.gameObject().AddComponent<LongClickDetector>();
        return tile.gameObject();
    };
}

}  // namespace enhancer_template
