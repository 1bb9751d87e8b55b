/*
 * Keeps a fighter's intents and statuses as icons in two rows, and plays its effects and its
 * death. The icon itself stores the amount, so each change finds the icon by kind, alters its
 * value and refreshes its count. AddAction routes a skill to intents, block or statuses; both icon
 * lists then share AddSkill and RemoveSkill. Entries can outlive their icons, which is why lookups
 * and loops test IsPresent before using one.
 */
#include "battle/character.h"

#include <algorithm>
#include <utility>

#include "battle/enemy.h"
#include "core/saturating.h"
#include "engine/time.h"
#include "run/enhancer.h"

namespace {

using Kind = SkillData::SkillItem;

// An icon destroyed, or due to be at the end of this frame, no longer counts.
bool IsPresent(const engine::Ref<Skill>& skill) {
    return skill && !skill->gameObject().IsPendingDestroy();
}

// Returns the first present icon of the kind. Null covers a missing record as well as no match, so
// callers need not test skillData themselves.
Skill* FindByKind(const std::vector<engine::Ref<Skill>>& list, const SkillDataPtr& skillData) {
    if (!skillData) return nullptr;
    for (const auto& entry : list)
        if (IsPresent(entry) && entry->IsKind(skillData->skillItem)) return entry.Get();
    return nullptr;
}

// Kinds that land on the target rather than on the actor.
bool GoesToTarget(Kind kind) {
    switch (kind) {
        case Kind::Poison:
        case Kind::Immobile:
        case Kind::Burn:
        case Kind::Mute:
        case Kind::Weaken:
        case Kind::Chill:
        case Kind::Curse:
        case Kind::Shock:
        case Kind::VampireSeal:
        case Kind::Disrupt:
            return true;
        // A kind not listed above stays with the actor, so a new kind meant for the target has to
        // be added to the list.
        default:
            return false;
    }
}

}  // namespace

// Pure virtual yet defined: a concrete fighter must override it and may still call this body.
void Character::Init(const CharacterData&) {}

Skill* Character::GetIntentSkill(const SkillDataPtr& skillData) const {
    return FindByKind(intents, skillData);
}

Skill* Character::GetStatusEffectSkill(const SkillDataPtr& skillData) const {
    return FindByKind(statusEffects, skillData);
}

bool Character::HasStatusEffect(const SkillDataPtr& skillData) const {
    return GetStatusEffectSkill(skillData) != nullptr;
}

void Character::AddSkill(const SkillDataPtr& skillData, int value, HorizontalLayoutManager* row,
                         const engine::Template& prefab, std::vector<engine::Ref<Skill>>& list) {
    if (!skillData) return;
    if (Skill* present = FindByKind(list, skillData)) {
        // Stacking changes the amount only: the icon keeps its place in the row and the record it
        // was created with.
        present->value = saturating::Add(present->value, value);
        present->UpdateCount();
        return;
    }
    if (!row || !prefab) return;
    Skill* skill = row->AddObject(prefab).GetComponent<Skill>();
    if (!skill) return;
    skill->Init(skillData, value);
    // Listed only once the icon exists and is filled, so a template without a Skill leaves no
    // entry behind.
    list.emplace_back(skill);
}

void Character::AddIntent(const SkillDataPtr& skillData, int value) {
    AddSkill(skillData, value, intentLayoutManager.Get(), intentObj, intents);
}

void Character::AddStatusEffect(const SkillDataPtr& skillData, int value) {
    AddSkill(skillData, value, statusEffectLayoutManager.Get(), skillObj, statusEffects);
}

bool Character::UpdateIntent(const SkillDataPtr& skillData, int value, int multiplier) {
    Skill* skill = GetIntentSkill(skillData);
    if (!skill) return false;
    // The sum is taken before the product: an icon at 3 with value 2 and multiplier 2 becomes 10,
    // not 8. An intent that reaches 0 stays, unlike a status.
    skill->value = saturating::Mul(saturating::Add(skill->value, value), multiplier);
    skill->UpdateCount();
    return true;
}

void Character::UpdateStatusEffect(const SkillDataPtr& skillData, int count) {
    Skill* skill = GetStatusEffectSkill(skillData);
    if (!skill) return;
    skill->value = saturating::Add(skill->value, count);
    skill->UpdateCount();
    // A status at 2 given -3 reaches -1 and is removed. The pointer in skill should not be used
    // after this call.
    if (skill->value <= 0) RemoveStatusEffect(skillData);
}

void Character::RemoveStatusEffectCount(const SkillDataPtr& skillData, int count) {
    // Taking 2 from a status at 2 leaves 0, so the icon goes as well; a status that is absent is
    // left alone.
    UpdateStatusEffect(skillData, -count);
}

void Character::RemoveSkill(const SkillDataPtr& skillData, HorizontalLayoutManager* row,
                            std::vector<engine::Ref<Skill>>& list) {
    Skill* skill = FindByKind(list, skillData);
    if (!skill) return;
    // Erases the very icon found above. An absent entry of the same kind may stand earlier in the
    // list, and it stays there.
    list.erase(std::find(list.begin(), list.end(), skill));
    if (row) row->RemoveObject(skill->gameObject());
    engine::Destroy(&skill->gameObject());
}

void Character::RemoveIntent(const SkillDataPtr& skillData) {
    RemoveSkill(skillData, intentLayoutManager.Get(), intents);
}

void Character::RemoveStatusEffect(const SkillDataPtr& skillData) {
    RemoveSkill(skillData, statusEffectLayoutManager.Get(), statusEffects);
}

void Character::RemoveAllIntent() {
    // The list is left untouched during the walk and emptied afterwards, so the loop never runs
    // over a changing vector.
    for (const auto& entry : intents) {
        if (!IsPresent(entry)) continue;
        if (intentLayoutManager) intentLayoutManager->RemoveObject(entry->gameObject());
        engine::Destroy(&entry->gameObject());
    }
    intents.clear();
}

void Character::DoubleAllSkills() {
    // Statuses and intents both double; block is held by the health bar and does not change.
    for (auto* list : {&statusEffects, &intents})
        for (const auto& entry : *list) {
            if (!IsPresent(entry)) continue;
            entry->value = saturating::Mul(entry->value, 2);
            entry->UpdateCount();
        }
}

void Character::AddBlock(int value) {
    if (healthBar) healthBar->AddBlock(value);
}

void Character::RemoveBlock() {
    if (healthBar) healthBar->RemoveAllBlock();
}

void Character::RemoveAll() {
    if (statusEffectLayoutManager) statusEffectLayoutManager->RemoveAllChildren(false);
    if (intentLayoutManager) intentLayoutManager->RemoveAllChildren(false);
}

void Character::ResetAll() {
    if (intentLayoutManager) intentLayoutManager->RemoveAllChildren(true);
    if (statusEffectLayoutManager) statusEffectLayoutManager->RemoveAllChildren(true);
    // Emptied at once, without waiting for the icons to shrink: a skill added straight afterwards
    // gets a new icon instead of stacking on one that is leaving.
    intents.clear();
    statusEffects.clear();
}

engine::Routine Character::ApplyEnhancerFx(const Enhancer& enhancer) {
    return EffectSequence(fxApplySkill,
                          enhancer.enhancerData ? enhancer.enhancerData->enhancerIcon : "");
}

engine::Routine Character::ApplyStatusFx(const Skill& skill) {
    return EffectSequence(fxApplySkill, skill.skillData ? skill.skillData->icon : "");
}

engine::Routine Character::EffectSequence(engine::Ref<engine::ParticleEmitter> fx,
                                          std::string iconSprite) {
    co_await engine::Wait(0.5f);
    // The emitter may be gone after the wait. The routine is static and works on its own copies,
    // so it reads no member of the fighter here.
    if (fx) {
        fx->spriteName = iconSprite;
        fx->sprite = nullptr;
        fx->Play();
    }
    co_await engine::Wait(0.5f);
}

void Character::DeadAnim() {
    StartRoutine(Dissolve(1.0f));
}

engine::Routine Character::Dissolve(float duration) {
    if (shadowObj) shadowObj->SetActive(false);
    if (healthBar) healthBar->gameObject().SetActive(false);
    // The duration is spent twice, first on this pause with the body whole and then on the fade,
    // so DeadAnim's 1.0f takes about two seconds in all.
    co_await engine::Wait(duration);
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        // The avatar is tested on every frame because it can disappear between two of them; the
        // clamp absorbs a last frame that runs past the end.
        if (avatar) avatar->dissolveAmount = std::clamp(elapsed / duration, 0.0f, 1.0f);
        co_await engine::NextFrame();
    }
    // Completes the dissolve even when a duration of 0 skips the loop.
    if (avatar) avatar->dissolveAmount = 1;
    // A fallen enemy leaves the board with the dissolve: nothing of it is
    // left to hover or hold.
    if (dynamic_cast<Enemy*>(this)) gameObject().SetActive(false);
}

void Character::AddAction(const SkillDataPtr& skillData, Character* target, int value) {
    if (!skillData) return;
    const Kind kind = skillData->skillItem;
    // Values outside 0..Hex stop here; otherwise they would reach the last branch and become a
    // status on the actor.
    if (static_cast<int>(kind) < 0 || static_cast<int>(kind) > static_cast<int>(Kind::Hex)) return;
    if (kind == Kind::Attack) {
        AddIntent(skillData, value);
    } else if (kind == Kind::Block) {
        AddBlock(value);
    } else if (GoesToTarget(kind)) {
        // Without a target the skill is dropped; it does not fall back on the actor.
        if (target) target->AddStatusEffect(skillData, value);
    } else {
        AddStatusEffect(skillData, value);
    }
}
