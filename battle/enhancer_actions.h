#pragma once
#include "core/skill_data.h"
#include "engine/component.h"
#include "engine/routine.h"
#include "engine/singleton.h"

// The battle's enhancer routines: the turn start walks the bar in order, each
// card play and each squad swap raise their battle counters and let the
// enhancers that count them act. The routines read the bar, the leaders and
// the counters anew after every wait, since the player plays on meanwhile.
class EnhancerActions : public engine::SceneSingleton<EnhancerActions> {
public:
    // The turn-start routine; the turn flow waits for it after the turn's roll.
    engine::Routine PerformEnhancersOnDiceandCard();
    // Started, not awaited, by every card as it fires; `cardExhausted` says the
    // card has just spent its last play of the turn.
    engine::Routine UpdateCardCount(bool cardExhausted);
    // Started, not awaited, at the end of every squad swap; `swapExhausted`
    // says that swap used the turn's last one.
    engine::Routine UpdateTotalSwapCount(bool swapExhausted);

    // The first record of the catalogue's SkillDataList of that kind, or null.
    static SkillDataPtr GetSkill(SkillData::SkillItem skillItem);
};
