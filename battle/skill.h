#pragma once
#include "core/skill_data.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"

// One icon of a combatant's intent or status row: one kind with its number.
class Skill : public engine::Component {
public:
    SkillDataPtr skillData;
    // Set in the icon template.
    engine::Ref<engine::SpriteRenderer> icon;
    engine::Ref<engine::TextRenderer> countTxt;
    engine::Ref<engine::GameObject> shadow;  // backdrop behind the count
    int value = 0;

    void Init(SkillDataPtr data, int newValue);
    // Shows the record's icon and the count.
    void SetValues();
    // Adds `delta`, never going below 0; the icon stays even at 0.
    void UpdateNewValue(int delta);
    // Shows the value, or no number and no backdrop when it is below 1 (which
    // lifts it to 0). The backdrop is never shown again.
    void UpdateCount();

    // The kind, for lookups by kind.
    bool IsKind(SkillData::SkillItem kind) const {
        return skillData && skillData->skillItem == kind;
    }
};
