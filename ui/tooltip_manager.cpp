/*
 * Fills, tints, sizes and places the scene's single tooltip. ShowTooltip turns keys into texts and
 * hands them to ShowTooltipText, which measures the panel, converts the pointer to canvas units
 * and lets Place choose pivot and position. Place touches no state, so it can be worked through
 * with plain numbers.
 */
#include "ui/tooltip_manager.h"

#include <algorithm>

#include "core/localization_helper.h"
#include "engine/game_object.h"
#include "engine/html_color.h"
#include "engine/log.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform_utility.h"

void TooltipManager::OnRegistered() {
    // The flag is static and outlives a scene; clearing it lets a later scene without a tooltip
    // warn again.
    warnedMissing_ = false;
    canvasGroup_ = gameObject().GetComponent<engine::CanvasGroup>();
    if (!canvasGroup_) canvasGroup_ = &gameObject().AddComponent<engine::CanvasGroup>();
    // The tooltip follows the pointer; it must never take the pointer's hits.
    canvasGroup_->blocksRaycasts = false;
    gameObject().SetActive(false);
}

void TooltipManager::WarnMissing() {
    if (warnedMissing_) return;
    warnedMissing_ = true;
    engine::Log::Warning("TooltipManager: no tooltip in this scene");
}

TooltipManager::Placing TooltipManager::Place(engine::Vec2 p, engine::Vec2 size,
                                              engine::Vec2 canvasSize, engine::Vec2 offset) {
    Placing out;
    // The pivot is the corner that faces the pointer. With a canvas 1000 wide, size 200, offset 20
    // and p.x 400, the right edge would reach 620, past 500, so the pivot becomes 1 and the
    // position 380: the tooltip spans 180 to 380.
    out.pivot.x = p.x + offset.x + size.x > canvasSize.x * 0.5f ? 1.0f : 0.0f;
    out.pivot.y = p.y + offset.y + size.y > canvasSize.y * 0.5f ? 1.0f : 0.0f;
    out.position.x = p.x + (out.pivot.x == 0 ? offset.x : -offset.x);
    out.position.y = p.y + (out.pivot.y == 0 ? offset.y : -offset.y);
    // The turn keeps it off the right and top edges; a pointer near the other
    // two (or a tooltip wider than the room left) could still push it out.
    for (int axis = 0; axis < 2; ++axis) {
        float& at = axis == 0 ? out.position.x : out.position.y;
        const float pivot = axis == 0 ? out.pivot.x : out.pivot.y;
        const float extent = axis == 0 ? size.x : size.y;
        const float half = (axis == 0 ? canvasSize.x : canvasSize.y) * 0.5f;
        const float low = -half + pivot * extent, high = half - (1 - pivot) * extent;
        // When the tooltip is larger than the canvas, low exceeds high, which std::clamp does not
        // allow; low then pins its left or bottom edge.
        at = low > high ? low : std::clamp(at, low, high);
    }
    return out;
}

void TooltipManager::ShowTooltip(const std::string& titleKey, const std::string& descKey,
                                 engine::Vec2 screenPosition, const std::string& hexColor) {
    ShowTooltipText(LocalizationHelper::GetLocalizedText(titleKey),
                    LocalizationHelper::GetLocalizedText(descKey), screenPosition, hexColor);
}

void TooltipManager::ShowTooltipText(const std::string& title, const std::string& desc,
                                     engine::Vec2 screenPosition, const std::string& hexColor) {
    engine::Color color;
    if (!engine::TryParseHtmlColor(hexColor, color)) {
        engine::Log::Warning("TooltipManager: invalid hex color '" + hexColor + "'");
    } else if (tooltipPanel) {
        tooltipPanel->color = color;
    }
    if (tooltipTitle) tooltipTitle->SetText(title);
    if (tooltipDesc) tooltipDesc->SetText(desc);
    gameObject().SetActive(true);
    // The tooltip is already visible with its new texts here; the early returns skip only the
    // placing.
    if (!tooltipRectTransform || !canvasRectTransform) return;

    engine::RectTransform& rt = *tooltipRectTransform;
    // The new texts can change the panel's size, so layout must run before the size is read.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    const engine::Vec2 size = rt.size();
    engine::Vec2 p;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *canvasRectTransform, screenPosition, nullptr, p))
        return;
    const Placing placing = Place(p, size, canvasRectTransform->size(), offset);
    // Place counts from the canvas centre, so the anchors must sit there too.
    rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
    rt.pivot = placing.pivot;
    rt.SetAnchoredPosition(placing.position);
    rt.Sync();
}

void TooltipManager::HideTooltip() {
    gameObject().SetActive(false);
}
