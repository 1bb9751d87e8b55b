/*
 * Builds the tooltip's object tree in code and hands its parts to a TooltipManager. A single panel
 * carries the layout group that stacks title and description, the fitter that sets the panel's
 * height from them, and the manager itself. Both texts start empty, and no image or text made here
 * takes the pointer, so what lies under the tooltip keeps receiving it.
 */
#include "scenes/tooltip_panel.h"

#include "core/style.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/vertical_layout_group.h"
#include "scenes/ui_builder.h"
#include "ui/tooltip_manager.h"

namespace scenes {

using namespace ui_builder;

namespace {

// Over the scenes' overlays, under the info panel and the dialog.
constexpr int kTooltipOrder = 800;
constexpr float kWidth = 460;
// The tint shows as a frame round a dark body, so the texts read on any colour.
constexpr float kFrame = 6;

}  // namespace

void AddTooltipPanel() {
    // Set up as one piece, so the manager wakes with its parts in place.
    engine::BuildScope scope;
    auto& canvas = MakeCanvas("TooltipCanvas", kTooltipOrder);
    // The zero pivot makes the position the panel's lower left corner, so the box extends up and
    // to the right from it. The 100 is only a starting height, which the fitter below replaces.
    auto& panel = MakeImage(canvas.transform(), "Tooltip",
                            At({0.5f, 0.5f}, {0, 0}, {kWidth, 100}, {0, 0}), "");
    panel.raycastTarget = false;
    auto& g = panel.gameObject();
    auto& layout = g.AddComponent<engine::VerticalLayoutGroup>();
    layout.padding = {24, 24, 20, 22};
    layout.spacing = 8;
    layout.childAlignment = engine::TextAnchor::UpperLeft;
    layout.childControlWidth = true;
    layout.childControlHeight = true;
    layout.childForceExpandWidth = true;
    layout.childForceExpandHeight = false;
    g.AddComponent<engine::ContentSizeFitter>().verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;

    // Made before the texts, because later siblings draw on top.
    auto& body = MakeImage(g.transform(), "Body", Fill(), "", style::Hex(0x161A28, 0.96f));
    body.rectTransform().SetOffsetMin({kFrame, kFrame});
    body.rectTransform().SetOffsetMax({-kFrame, -kFrame});
    body.raycastTarget = false;
    // Without this the layout group would stack the body as a row above the title instead of
    // leaving it behind both texts.
    body.gameObject().AddComponent<engine::LayoutElement>().ignoreLayout = true;

    auto& title = MakeText(g.transform(), "Title", Fill(), "", style::kTextBody, style::kText,
                           engine::TextAnchor::UpperLeft, true);
    auto& desc = MakeText(g.transform(), "Description", Fill(), "", style::kTextSmall, style::kText,
                          engine::TextAnchor::UpperLeft);
    for (engine::Text* label : {&title, &desc}) label->raycastTarget = false;

    g.AddComponent<engine::CanvasGroup>();
    auto& manager = g.AddComponent<TooltipManager>();
    manager.canvasRectTransform = &canvas.rectTransform();
    manager.tooltipRectTransform = &panel.rectTransform();
    manager.tooltipTitle = &title;
    manager.tooltipDesc = &desc;
    manager.tooltipPanel = &panel;
}

}  // namespace scenes
