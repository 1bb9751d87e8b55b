#pragma once
#include <string>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/singleton.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

// The one tooltip of a scene: a panel with a title and a description beside
// the pointer, tinted by the colour of what it describes. It sits on the
// tooltip's own object, which is hidden until the first show.
class TooltipManager : public engine::SceneSingleton<TooltipManager> {
public:
    // Set in the scene.
    engine::Ref<engine::RectTransform> canvasRectTransform;
    engine::Ref<engine::RectTransform> tooltipRectTransform;  // a direct child of the canvas
    engine::Ref<engine::Text> tooltipTitle;
    engine::Ref<engine::Text> tooltipDesc;
    engine::Ref<engine::UiImage> tooltipPanel;  // takes the colour
    // Gap between the pointer and the tooltip's nearest corner, canvas units.
    engine::Vec2 offset{20, 20};

    // Fills the two texts from their terms, colours the panel ("#RRGGBB"; an
    // unusable text keeps the colour it has), places it beside `screenPosition`
    // (pixels) and shows it.
    void ShowTooltip(const std::string& titleKey, const std::string& descKey,
                     engine::Vec2 screenPosition, const std::string& hexColor);
    // The same with texts already in the player's language.
    void ShowTooltipText(const std::string& title, const std::string& desc,
                         engine::Vec2 screenPosition, const std::string& hexColor);
    void HideTooltip();

    // Where a tooltip of `size` goes for the pointer at `p`, both in the
    // canvas's units about its centre: to the pointer's upper right, turned to
    // its left or below it where it would pass the right or top edge, and
    // kept inside the canvas whatever its size.
    struct Placing {
        engine::Vec2 pivot;
        engine::Vec2 position;
    };
    static Placing Place(engine::Vec2 p, engine::Vec2 size, engine::Vec2 canvasSize,
                         engine::Vec2 offset);

    // Tooltip calls made where no scene holds a manager log this once.
    static void WarnMissing();

protected:
    void OnRegistered() override;

private:
    engine::Ref<engine::CanvasGroup> canvasGroup_;
    static inline bool warnedMissing_ = false;
};
