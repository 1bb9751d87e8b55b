#pragma once
#include <vector>

#include "core/card_ref.h"
#include "core/skill_data.h"
#include "engine/component.h"

// The card effect table: each entry holds a base and an upgraded effect, run
// for the squad leader with the sum of the played card's dice. The effects
// themselves join later; until then every entry reports that it has none.
class CardAction : public engine::Component {
public:
    using CardRef = ::CardRef;

    static inline CardAction* Instance = nullptr;

    // Set in the scene: the records the effects look up by kind.
    std::vector<SkillDataPtr> skillData;

    // The one caller is the board card: its entry, the faces in its two slots
    // (0 for a missing second slot) and its upgraded flag. The entry counts as
    // played this turn; with no effect registered for it, a warning.
    void PerformAction(CardRef cardRef, int diceValueA, int diceValueB, bool isUpgraded);

protected:
    void Awake() override;
    void OnDestroy() override;
};
