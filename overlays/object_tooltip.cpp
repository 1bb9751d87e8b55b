#include "overlays/object_tooltip.h"

#include "battle/skill.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "ui/dominant_color.h"
#include "ui/tooltip_manager.h"

std::string ObjectTooltip::GetDominantColorHex(engine::SpriteRenderer* renderer) {
    const engine::Sprite* sprite = nullptr;
    if (renderer) {
        sprite = renderer->sprite;
        if (!sprite && !renderer->spriteName.empty())
            sprite = engine::SpriteLibrary::Instance().Find(renderer->spriteName);
    }
    if (!sprite) {
        engine::Log::Error("ObjectTooltip: the sprite renderer or its sprite is missing");
        return "";
    }
    auto& library = engine::SpriteLibrary::Instance();
    if (!library.TextureReadable(sprite->texture)) {
        engine::Log::Warning("Sprite texture is not readable");
        return "#ffffff";
    }
    return DominantColorHex(library.TextureImage(sprite->texture)).value_or("#000000");
}

void ObjectTooltip::OnPointerEnter(engine::PointerEventData&) {
    auto* skill = gameObject().GetComponent<Skill>();
    if (!skill || !skill->skillData) return;
    if (!TooltipManager::Instance) {
        TooltipManager::WarnMissing();
        return;
    }
    TooltipManager::Instance->ShowTooltip(skill->skillData->skillName, skill->skillData->desc,
                                          engine::Input::mousePosition(),
                                          GetDominantColorHex(skill->icon.Get()));
    shownBy_ = this;
}

void ObjectTooltip::OnPointerExit(engine::PointerEventData&) {
    if (TooltipManager::Instance) TooltipManager::Instance->HideTooltip();
    shownBy_ = nullptr;
}

void ObjectTooltip::OnDisable() {
    if (shownBy_ != this) return;
    shownBy_ = nullptr;
    if (TooltipManager::Instance) TooltipManager::Instance->HideTooltip();
}
