#include "scenes/info_panel.h"

#include "core/localization_helper.h"
#include "core/localized_text.h"
#include "core/escape_closer.h"
#include "core/style.h"
#include "engine/game_object.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/vertical_layout_group.h"
#include "engine/world.h"
#include "overlays/long_click_tooltip_manager.h"
#include "scenes/ui_builder.h"

namespace scenes {

using namespace ui_builder;

namespace {

// Over the scenes and the tooltip, under the dialog.
constexpr int kInfoPanelOrder = 850;
constexpr engine::Vec2 kFrameSize{1000, 900};
// Far enough left that the frame is out of sight on every screen shape.
constexpr engine::Vec2 kOffscreen{-2000, 0};

}  // namespace

void AddInfoPanel() {
    // Set up as one piece, so the manager wakes with its parts in place.
    engine::BuildScope scope;
    auto& canvas = MakeCanvas("LongClickTooltipManager", kInfoPanelOrder);
    auto& root = canvas.gameObject();
    // The dim layer takes the taps around the frame for the manager.
    auto& overlay = MakeBackdrop(canvas.transform(), "Overlay", 0.6f);
    auto& frame = MakeWindow(overlay.transform(), "Frame", At({0.5f, 0.5f}, {0, 0}, kFrameSize),
                             style::kAccent);
    auto& rows = MakeRect(frame.transform(), "StatusEffectPanel", Fill());
    auto& rowsRect = engine::RectTransform::Of(rows);
    rowsRect.SetOffsetMin({40, 40 + style::kButtonHeight + 30});
    rowsRect.SetOffsetMax({-40, -50});
    auto& layout = rows.AddComponent<engine::VerticalLayoutGroup>();
    layout.spacing = 24;
    layout.childAlignment = engine::TextAnchor::UpperCenter;
    layout.childControlWidth = true;
    layout.childControlHeight = false;
    layout.childForceExpandWidth = true;
    layout.childForceExpandHeight = false;
    rows.AddComponent<engine::RectMask2D>();

    auto& close =
        MakeButton(frame.transform(), "CloseButton",
                   At({0.5f, 0}, {0, 40 + style::kButtonHeight / 2}, {360, style::kButtonHeight}),
                   LocalizationHelper::GetLocalizedText("btn_info_close"));
    // The panel outlives scene loads: its caption follows a change of language.
    close.gameObject()
        .GetComponentInChildren<engine::Text>()
        ->gameObject()
        .AddComponent<LocalizedText>()
        .term = "btn_info_close";

    auto& manager = root.AddComponent<LongClickTooltipManager>();
    manager.overlayImage = &overlay;
    manager.frameTransform = &engine::RectTransform::Of(frame);
    manager.closeButton = &close;
    manager.statusEffectPanel = &rowsRect;
    manager.offscreenPosition = kOffscreen;
    LongClickTooltipManager* target = &manager;
    overlay.gameObject().AddComponent<EscapeCloser>().onEscape = [target] {
        target->HideTooltipPanel();
    };
}

}  // namespace scenes
