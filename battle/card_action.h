#pragma once
#include <functional>
#include <map>
#include <vector>

#include "battle/card_effect_table.h"
#include "core/card_ref.h"
#include "core/skill_data.h"
#include "engine/component.h"
#include "engine/singleton.h"

class Enemy;
class Player;

// The card effect table: each entry holds a base and an upgraded effect, run
// for the squad leader with the sum of the played card's dice. The effects are
// the rows of card_effects::Table(), registered at creation.
class CardAction : public engine::SceneSingleton<CardAction> {
public:
    using CardRef = ::CardRef;
    using Effect = std::function<void(Player& player, int totalDiceValue)>;
    // Set in the scene: the records the effects look up by kind.
    std::vector<SkillDataPtr> skillData;
    std::map<CardRef, Effect> cardActions;
    std::map<CardRef, Effect> upgradedCardActions;

    // The one caller is the board card: its entry, the faces in its two slots
    // (0 for a missing second slot) and its upgraded flag. The entry counts as
    // played this turn; with no effect registered for it, a warning.
    void PerformAction(CardRef cardRef, int diceValueA, int diceValueB, bool isUpgraded);

protected:
    void OnRegistered() override;

private:
    void AddCardAction(CardRef cardRef, Effect baseAction, Effect upgradedAction);
    SkillDataPtr GetSkill(SkillData::SkillItem skillItem) const;

    // The steps whose gates open for v, in order; a step whose skill kind has no
    // record in `skillData` is skipped with a warning.
    void Run(const std::vector<card_effects::Step>& steps, Player& player, int v) const;
    static Enemy* EnemyLeader();
};
