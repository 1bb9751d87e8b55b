/*
 * Sets a die's face and sets off what follows from it: the count in FlowManager, the roll
 * animation, the enhancer's effect and then either one automatic replacement or the after-roll
 * effects. SetValue is the path for all of this, so writing value directly would skip it. The burn
 * and shock flags are separate from the face and survive a change of it.
 */
#include "battle/dice.h"

#include <utility>

#include "battle/dice_roller.h"
#include "battle/enhancer_actions.h"
#include "battle/flow_manager.h"
#include "engine/log.h"
#include "run/enhancer.h"

void Dice::Awake() {
    if (!diceRoller) diceRoller = gameObject().GetComponentInChildren<DiceRoller>(true);
    ShowMarks();
}

void Dice::SetValue(int newValue, Enhancer* enhancer) {
    // A face without a picture never reaches the die.
    if (!IsFace(newValue)) {
        engine::Log::Warning("Invalid dice value. Must be between 1 and 6.");
        return;
    }
    value = newValue;
    // Counted before any replacement: a 2 that an enhancer turns into a 5 adds to both TwoCount
    // and FiveCount.
    CountFace(value);
    ShowMarks();
    if (diceRoller) diceRoller->StartRoll(value);
    if (enhancer) ApplyEnhancerFx(*enhancer);
    // Once a die has been replaced, later calls also end here, with neither replacement nor
    // after-roll effects, until ResetRerollState.
    if (hasRerolled) return;

    // Auto-reroll: at most once per die, and then no after-roll effects follow.
    int replacement = 0;
    if (Enhancer* by = EnhancerActions::FaceReplacement(value, replacement)) {
        // Must be set before the nested call, which then stops at the test above; two enhancers
        // undoing each other's faces could otherwise recurse without end.
        hasRerolled = true;
        SetValue(replacement, by);
        return;
    }
    StartRoutine(DiceRoller::ApplyEnhancerEffect(this, value));
}

void Dice::CountFace(int face) {
    FlowManager* flow = FlowManager::Instance;
    if (!flow) return;
    switch (face) {
        case 1:
            ++flow->OneCount;
            break;
        case 2:
            ++flow->TwoCount;
            break;
        case 3:
            ++flow->ThreeCount;
            break;
        case 4:
            ++flow->FourCount;
            break;
        case 5:
            ++flow->FiveCount;
            break;
        case 6:
            ++flow->SixCount;
            break;
        default:
            break;
    }
}

void Dice::SetBurn(bool burn) {
    isBurned = burn;
    ShowMarks();
}

void Dice::SetShocked(bool shocked) {
    isShocked = shocked;
    ShowMarks();
}

void Dice::ShowMarks() {
    if (fxBurn) fxBurn->SetActive(isBurned);
    if (fxShock) fxShock->SetActive(isShocked);
}

// Plays at once, whereas ApplySkillFx waits half a second first.
void Dice::ApplyEnhancerFx(const Enhancer& enhancer) {
    if (!fxApplySkill) return;
    fxApplySkill->spriteName = enhancer.enhancerData ? enhancer.enhancerData->enhancerIcon : "";
    fxApplySkill->sprite = nullptr;
    fxApplySkill->Play();
}

engine::Routine Dice::ApplySkillFx(const SkillDataPtr& skill) {
    return SkillFxSequence(fxApplySkill, skill ? skill->icon : "");
}

engine::Routine Dice::SkillFxSequence(engine::Ref<engine::ParticleEmitter> fx,
                                      std::string iconSprite) {
    co_await engine::Wait(0.5f);
    // The emitter can be destroyed during the wait, so it is tested only now.
    if (fx) {
        fx->spriteName = std::move(iconSprite);
        fx->sprite = nullptr;
        fx->Play();
    }
    co_await engine::Wait(0.5f);
}
