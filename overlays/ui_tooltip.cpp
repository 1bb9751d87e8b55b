/*
 * Shows the shared tooltip for a screen element and hides it when the pointer leaves or the
 * element is disabled or destroyed. The static currentTooltipObject names the owner:
 * OnPointerEnter claims it, and exit, disable and destroy go through Release(), which acts for the
 * owner alone. The text and colour come from an Enhancer's record if the element has one,
 * otherwise from the two terms set on the component and the element's own image.
 */
#include "overlays/ui_tooltip.h"

#include <optional>

#include "engine/input.h"
#include "engine/log.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_image.h"
#include "run/enhancer.h"
#include "ui/dominant_color.h"
#include "ui/tooltip_manager.h"

namespace {

// The picture an image shows; a name that finds no sprite counts as none.
const engine::Sprite* SpriteOf(const engine::UiImage* image) {
    if (!image) return nullptr;
    if (image->sprite) return image->sprite;
    if (image->spriteName.empty()) return nullptr;
    return engine::SpriteLibrary::Instance().Find(image->spriteName);
}

}  // namespace

std::string UITooltip::GetDominantColorHex(const engine::Sprite* sprite) {
    if (!sprite) {
        engine::Log::Error("Sprite is null!");
        return "#ffffff";
    }
    return SpriteDominantColorHex(*sprite, "#FFFFFF");
}

void UITooltip::OnPointerEnter(engine::PointerEventData&) {
    if (currentTooltipObject == &gameObject()) return;
    if (!TooltipManager::Instance) {
        TooltipManager::WarnMissing();
        return;
    }
    currentTooltipObject = &gameObject();
    std::string title = tooltipTitle, description = tooltipText, color = "#ffffff";
    if (auto* enhancer = gameObject().GetComponent<Enhancer>();
        enhancer && enhancer->enhancerData) {
        // The record's desc doubles as a text key: a desc of "abc" gives the title "abc_title" and
        // the description "abc".
        title = enhancer->enhancerData->desc + "_title";
        description = enhancer->enhancerData->desc;
        color = GetDominantColorHex(SpriteOf(enhancer->iconSprite.Get()));
    } else if (const engine::Sprite* sprite =
                   SpriteOf(gameObject().GetComponent<engine::UiImage>())) {
        // Reached only with a sprite in hand, so an element without a picture stays white and logs
        // no error.
        color = GetDominantColorHex(sprite);
    }
    TooltipManager::Instance->ShowTooltip(title, description, engine::Input::mousePosition(),
                                          color);
}

void UITooltip::OnPointerExit(engine::PointerEventData&) {
    Release();
}

void UITooltip::Release() {
    // A late exit or disable of an element that has lost ownership must not hide the new owner's
    // tooltip. It also makes repeated calls harmless: after the first, the owner no longer
    // matches.
    if (currentTooltipObject != &gameObject()) return;
    if (TooltipManager::Instance) TooltipManager::Instance->HideTooltip();
    currentTooltipObject.Reset();
}
