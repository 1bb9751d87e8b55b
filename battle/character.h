#pragma once
#include <string>
#include <vector>

#include "battle/card.h"
#include "battle/character_data.h"
#include "battle/health_bar.h"
#include "battle/horizontal_layout_manager.h"
#include "battle/skill.h"
#include "core/skill_data.h"
#include "engine/animator.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine.h"

class Enhancer;

// A fighter on the battle board: a squad member or an enemy. Holds the body, the
// health bar and the two icon rows (intents and statuses), each with at most one
// live icon per kind.
class Character : public engine::Component {
public:
    // Fills the combatant from its record; the base does nothing.
    virtual void Init(const CharacterData& data) = 0;

    // Set in the combatant template.
    engine::Ref<engine::SpriteRenderer> avatar;
    engine::Ref<engine::Animator> animator;
    engine::Ref<HealthBar> healthBar;
    engine::Ref<HorizontalLayoutManager> statusEffectLayoutManager;
    engine::Ref<HorizontalLayoutManager> intentLayoutManager;
    engine::Ref<engine::GameObject> shadowObj;
    engine::Template skillObj;   // status icon, carries a Skill
    engine::Template intentObj;  // intent icon, carries a Skill
    engine::Ref<engine::ParticleEmitter> fxApplySkill;

    bool isDead = false;  // set by the health bar at 0 health, for good
    bool isLeader = false;
    bool immobile = false;
    std::vector<engine::Ref<Card>> cards;
    // In order of creation. An entry whose icon is gone (or going) counts as absent.
    std::vector<engine::Ref<Skill>> statusEffects;
    std::vector<engine::Ref<Skill>> intents;

    // Lookups compare kinds only, so records of one kind share an icon.
    Skill* GetIntentSkill(const SkillDataPtr& skillData) const;
    Skill* GetStatusEffectSkill(const SkillDataPtr& skillData) const;
    bool HasStatusEffect(const SkillDataPtr& skillData) const;

    // Stack onto the icon of that kind, or create it at the end of the row.
    void AddIntent(const SkillDataPtr& skillData, int value);
    void AddStatusEffect(const SkillDataPtr& skillData, int value);
    // (value + `value`) x `multiplier`; false, changing nothing, when absent.
    bool UpdateIntent(const SkillDataPtr& skillData, int value, int multiplier);
    // Adds `count`; the status goes at 0 or below.
    void UpdateStatusEffect(const SkillDataPtr& skillData, int count);
    void RemoveStatusEffectCount(const SkillDataPtr& skillData, int count);
    void RemoveIntent(const SkillDataPtr& skillData);
    void RemoveStatusEffect(const SkillDataPtr& skillData);
    void RemoveAllIntent();
    void DoubleAllSkills();
    void AddBlock(int value);
    void RemoveBlock();
    // Destroys every icon at once (at death); the lists keep their now absent entries.
    void RemoveAll();
    // Shrinks every icon away and empties both lists.
    void ResetAll();

    // The 1 s effect on this combatant, showing the icon. The caller starts it on a
    // component or awaits it. The icon is read now, so the sequence never looks
    // at an enhancer or icon that is gone by the time it plays.
    engine::Routine ApplyEnhancerFx(const Enhancer& enhancer);
    engine::Routine ApplyStatusFx(const Skill& skill);

    // Starts the 1 s dissolve.
    void DeadAnim();
    engine::Routine Dissolve(float duration);

    // The one way cards and enemy intents give a skill: the kind decides whether
    // it goes to this actor's intents, block or statuses, or to the target's statuses.
    void AddAction(const SkillDataPtr& skillData, Character* target, int value);

private:
    static engine::Routine EffectSequence(engine::Ref<engine::ParticleEmitter> fx,
                                          std::string iconSprite);
    void AddSkill(const SkillDataPtr& skillData, int value, HorizontalLayoutManager* row,
                  const engine::Template& prefab, std::vector<engine::Ref<Skill>>& list);
    void RemoveSkill(const SkillDataPtr& skillData, HorizontalLayoutManager* row,
                     std::vector<engine::Ref<Skill>>& list);
};
