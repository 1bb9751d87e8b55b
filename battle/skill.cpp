/*
 * Keeps an icon's number and its looks in step: setting or changing the value ends in UpdateCount,
 * which redraws the text.
 */
#include "battle/skill.h"
#include "core/saturating.h"

#include <algorithm>
#include <string>
#include <utility>

void Skill::Init(SkillDataPtr data, int newValue) {
    skillData = std::move(data);
    value = newValue;
    SetValues();
}

void Skill::SetValues() {
    if (icon && skillData) icon->SetSprite(skillData->icon);
    UpdateCount();
}

void Skill::UpdateNewValue(int delta) {
    // Saturating, then floored: 3 with delta -5 gives 0.
    value = std::max(0, saturating::Add(value, delta));
    UpdateCount();
}

void Skill::UpdateCount() {
    if (value >= 1) {
        if (countTxt) countTxt->text = std::to_string(value);
        return;
    }
    value = 0;
    if (shadow) shadow->SetActive(false);
    if (countTxt) countTxt->text.clear();
}
