#pragma once
#include <set>
#include <string>
#include <vector>

#include "core/card_ref.h"
#include "core/skill_data.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/singleton.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

class Character;
class Enemy;
class Skill;

// The battle's turn machine: starts every player turn, runs the End Turn chain
// (the squad's statuses and attacks, the enemies' statuses and intents, the
// next turn start) and keeps the per-battle counters the dice, cards and
// enhancers read and raise.
class FlowManager : public engine::SceneSingleton<FlowManager> {
public:
    // Seconds between the phases of the End Turn chain.
    static constexpr float ActionDelay = 0.5f;

    // Per battle, never saved.
    int TurnCount = 0;  // the current player turn, 1 in the first
    // Faces set on dice in this battle.
    int OneCount = 0, TwoCount = 0, ThreeCount = 0, FourCount = 0, FiveCount = 0, SixCount = 0;
    int CardPlayedCount = 0;
    int TotalSwapCount = 0;
    // Entries of the card effect table played in the current turn.
    std::set<CardRef> uniqueCardsPlayed;

    // Scene values. The button is shown when the player may end the turn,
    // hidden otherwise; the scene binds its click to EndTurn.
    engine::Ref<engine::Button> endTurnButton;
    engine::Ref<engine::Text> turnText;
    // Every enemy intent draw is one of its profile's skill entries.
    bool isTest = false;

    // True while a turn is being performed: from the battle's start until the
    // first turn-start sequence ends, then from an accepted End Turn until the
    // next one ends. End Turn is refused while it is set.
    bool performingTurns() const { return performingTurns_; }

    // The first record of the catalogue's SkillDataList of that kind, or null.
    static SkillDataPtr GetSkill(SkillData::SkillItem skillItem);

    // The turn start; the battle set-up calls it once, every End Turn chain at its end.
    void RollDiceSetSwap();
    // The End Turn button's action: starts the End Turn chain, or refuses it.
    void EndTurn();

    // Every living enemy gets its intents for the coming enemy phase.
    void SetEnemyIntent(bool isFirstTurn);
    // An enemy that holds block takes the leader's place.
    void ProcessEnemySwap(const std::vector<Enemy*>& enemies);

    // Timed sequences, run on this object.
    engine::Routine PlayAllEnhancers();
    engine::Routine CardsAndDiceUsed();
    engine::Routine PerformAllPlayerIntents();
    engine::Routine PerformAllEnemyIntents();
    // One attack of the intent's value, answered by the target's Reflect.
    engine::Routine PerformAttack(engine::Ref<Skill> skill, engine::Ref<Character> attacker,
                                  engine::Ref<Character> target);
    // The squad's turn-start statuses.
    engine::Routine ApplyPlayerAfterTurnStatusEffects();
    // Those statuses, then the enhancers that read the burns and shocks they
    // left on the dice: before the marks there is nothing for them to act on.
    engine::Routine MarkDiceThenReadMarks();
    // The squad's end-of-turn enhancer damage and statuses.
    engine::Routine PlayerFlowAfterEndTurn();
    // Enemies lose their block, Poison ticks, then their statuses act.
    engine::Routine EnemyFlowAfterPlayerTurn();
    // The statuses that adjust one combatant's Attack intent, and Stealth and Regenerate.
    engine::Routine ProcessStatusEffects(engine::Ref<Character> character);

protected:
    void OnRegistered() override;

private:
    // The battle is over, or a squad member has fallen: no turn starts, no End Turn.
    bool BattleOver() const;
    // Why the battle cannot start a turn at all, or empty; broken content, not play.
    std::string WhyNoTurnCanStart() const;
    // Ends the battle with neither a victory nor a defeat.
    void EndWithoutOutcome(const std::string& reason);
    void DrawEnemyIntent(Enemy& enemy, bool isFirstTurn);
    void ShowEndTurn(bool shown);
    // An attack carrying `value`; a counter-attack passes its lowered value.
    engine::Routine Strike(engine::Ref<Skill> skill, int value, engine::Ref<Character> attacker,
                           engine::Ref<Character> target);
    // Poison's tick: `v` past block, then one less.
    engine::Routine PoisonTick(engine::Ref<Character> character);

    bool performingTurns_ = true;
};
