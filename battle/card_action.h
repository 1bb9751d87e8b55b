#pragma once
#include <functional>
#include <map>
#include <vector>

#include "core/card_ref.h"
#include "core/skill_data.h"
#include "engine/component.h"

class Player;

// The card effect table: each entry holds a base and an upgraded effect, run
// for the squad leader with the sum of the played card's dice. The entries of
// the starting decks are in; the rest of the table joins with its own issue,
// and until then an entry without an effect reports that it has none.
class CardAction : public engine::Component {
public:
    using CardRef = ::CardRef;
    using Effect = std::function<void(Player& player, int totalDiceValue)>;
    static inline CardAction* Instance = nullptr;

    // Set in the scene: the records the effects look up by kind.
    std::vector<SkillDataPtr> skillData;
    std::map<CardRef, Effect> cardActions;
    std::map<CardRef, Effect> upgradedCardActions;

    // The one caller is the board card: its entry, the faces in its two slots
    // (0 for a missing second slot) and its upgraded flag. The entry counts as
    // played this turn; with no effect registered for it, a warning.
    void PerformAction(CardRef cardRef, int diceValueA, int diceValueB, bool isUpgraded);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void AddCardAction(CardRef cardRef, Effect baseAction, Effect upgradedAction);
    SkillDataPtr GetSkill(SkillData::SkillItem skillItem) const;

    // The effect vocabulary.
    void Attack(Player& player, int x) const;
    void Block(Player& player, int x) const;
    void StatusOnSelf(Player& player, SkillData::SkillItem kind, int x) const;
    void StatusOnEnemy(Player& player, SkillData::SkillItem kind, int x) const;
};
