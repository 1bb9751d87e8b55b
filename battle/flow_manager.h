#pragma once
#include <set>

#include "core/card_ref.h"
#include "core/skill_data.h"
#include "engine/component.h"

// The battle's turn flow. For now it keeps the per-battle counters the dice,
// cards and enhancers read and raise; the turn loop itself joins it later.
class FlowManager : public engine::Component {
public:
    static inline FlowManager* Instance = nullptr;

    // Per battle, never saved.
    int TurnCount = 0;  // the current player turn, 1 in the first
    // Faces set on dice in this battle.
    int OneCount = 0, TwoCount = 0, ThreeCount = 0, FourCount = 0, FiveCount = 0, SixCount = 0;
    int CardPlayedCount = 0;
    int TotalSwapCount = 0;
    // Entries of the card effect table played in the current turn.
    std::set<CardRef> uniqueCardsPlayed;

    // The first record of the catalogue's SkillDataList of that kind, or null.
    static SkillDataPtr GetSkill(SkillData::SkillItem skillItem);

protected:
    void Awake() override;
    void OnDestroy() override;
};
