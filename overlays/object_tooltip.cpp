/*
 * Turns the pointer entering or leaving a world icon into calls on the shared tooltip manager.
 * Entering asks Describe() for title, text and colour, shows them at the mouse position and
 * records this object in the static shownBy_. Leaving hides the tooltip and clears that record.
 * Disabling or destroying an icon hides the tooltip too, but only if the record still names that
 * icon.
 */
#include "overlays/object_tooltip.h"

#include "battle/skill.h"
#include "core/localization_helper.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "ui/dominant_color.h"
#include "ui/tooltip_manager.h"

std::string ObjectTooltip::GetDominantColorHex(engine::SpriteRenderer* renderer) {
    const engine::Sprite* sprite = nullptr;
    if (renderer) {
        sprite = renderer->sprite;
        // A sprite set directly wins; the name is looked up only when there is none.
        if (!sprite && !renderer->spriteName.empty())
            sprite = engine::SpriteLibrary::Instance().Find(renderer->spriteName);
    }
    if (!sprite) {
        engine::Log::Error("ObjectTooltip: the sprite renderer or its sprite is missing");
        return "";
    }
    return SpriteDominantColorHex(*sprite, "#000000");
}

std::optional<ObjectTooltip::Description> ObjectTooltip::Describe() {
    auto* skill = gameObject().GetComponent<Skill>();
    if (!skill || !skill->skillData) return std::nullopt;
    return Description{LocalizationHelper::GetLocalizedText(skill->skillData->skillName),
                       LocalizationHelper::GetLocalizedText(skill->skillData->desc),
                       GetDominantColorHex(skill->icon.Get())};
}

void ObjectTooltip::OnPointerEnter(engine::PointerEventData&) {
    const std::optional<Description> description = Describe();
    if (!description) return;
    // Without a manager shownBy_ keeps its value, since this object has shown nothing.
    if (!TooltipManager::Instance) {
        TooltipManager::WarnMissing();
        return;
    }
    TooltipManager::Instance->ShowTooltipText(description->title, description->text,
                                              engine::Input::mousePosition(),
                                              description->hexColor);
    shownBy_ = this;
}

void ObjectTooltip::OnPointerExit(engine::PointerEventData&) {
    if (TooltipManager::Instance) TooltipManager::Instance->HideTooltip();
    shownBy_ = nullptr;
}

void ObjectTooltip::OnDisable() {
    // shownBy_ is shared by all instances, so an icon disabled elsewhere must not hide the tooltip
    // of the one under the mouse.
    if (shownBy_ != this) return;
    // Cleared here, so OnDestroy, which runs this method again, finds nothing left to hide.
    shownBy_ = nullptr;
    if (TooltipManager::Instance) TooltipManager::Instance->HideTooltip();
}
