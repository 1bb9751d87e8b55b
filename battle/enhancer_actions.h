#pragma once
#include "core/skill_data.h"
#include "engine/component.h"
#include "engine/routine.h"
#include "engine/singleton.h"

class Enhancer;
class Skill;

// The battle's enhancer routines, walking the enhancer table at each moment:
// the turn start walks the bar in order, and again once the turn's statuses
// have marked the dice; each card play and each squad swap raise their battle
// counters and let the enhancers that count them act, and the dice, the attack
// and the turn's end ask for theirs. The routines read the bar, the leaders
// and the counters anew after every wait, since the player plays on meanwhile.
class EnhancerActions : public engine::SceneSingleton<EnhancerActions> {
public:
    // The turn-start routine; the turn flow waits for it after the turn's roll.
    engine::Routine PerformEnhancersOnDiceandCard();
    // The enhancers that read the dice's burns and shocks; the turn flow waits
    // for it once the turn's statuses have marked the dice.
    engine::Routine PerformEnhancersOnMarkedDice();
    // Started, not awaited, by every card as it fires; `cardExhausted` says the
    // card has just spent its last play of the turn.
    engine::Routine UpdateCardCount(bool cardExhausted);
    // Started, not awaited, at the end of every squad swap; `swapExhausted`
    // says that swap used the turn's last one.
    engine::Routine UpdateTotalSwapCount(bool swapExhausted);

    // The moments others run, on their own objects.
    // A face set on a die not yet replaced: the held enhancer that replaces it
    // (with `replacement` set), or null.
    static Enhancer* FaceReplacement(int face, int& replacement);
    // A die's after-roll sequence for the face it was set to, once rolled.
    static engine::Routine AfterRoll(int face);
    // A squad member's attack before it lands; `value` may grow, and `icon`
    // (the attack's intent, if any) shows it.
    static engine::Routine BeforeSquadAttack(int* value, engine::Ref<Skill> icon);
    // The squad's end of turn, before the statuses tick.
    static engine::Routine AfterEndTurn();

    // The first record of the catalogue's SkillDataList of that kind, or null.
    static SkillDataPtr GetSkill(SkillData::SkillItem skillItem);
};
