#pragma once
#include <vector>

#include "battle/card_effect_table.h"
#include "core/enhancer_data.h"
#include "core/skill_data.h"

// The enhancer table as data: for each kind, the moments it acts at, when it
// opens there, whom its effect plays on and what it then does. `EnhancerActions`
// walks it at each moment; the dice, the attack and the turn's end call those
// walks, so no kind is named outside this table. Rows read like the enhancer
// texts:
//   {StarChart, {At(TurnStart, Always(), OnLeader, {Block(2)})}}
namespace enhancer_effects {

enum class Moment {
    TurnStart,    // after the turn's roll, each widget of the bar in bar order
    DiceMarked,   // after the turn's statuses have burned and shocked dice, in bar order
    CardPlayed,   // each card as it fires
    Swap,         // each swap of squad members
    FaceSet,      // a face set on a die that has not been replaced yet: it may be
    AfterRoll,    // a die's roll has settled on the face it was set to
    SquadAttack,  // a squad member's attack, before it lands
    EndTurn,      // the squad's end of turn, each widget of the bar in bar order
};

// The enhancers' own routines end with the battle; the dice, the attack and
// the turn's end carry on as the rest of their sequence does.
constexpr bool StopsWhenBattleOver(Moment m) {
    return m == Moment::TurnStart || m == Moment::DiceMarked || m == Moment::CardPlayed ||
           m == Moment::Swap;
}

// What a moment knows when its rules are tested.
struct Occasion {
    int turn = 0;
    int count = 0;           // cards played or swaps made in the battle, at those moments
    int face = 0;            // the die's face, at the dice's moments
    bool exhausted = false;  // the card or swap spent the turn's last one
};

// k + n x T: the card table's amounts, with the turn count T in the place of
// the dice sum.
using Amount = card_effects::Amount;
inline constexpr Amount T = card_effects::V;

// When a rule opens; every condition given must hold. The leader's Poison is
// looked up on the board by the routine, the rest is the occasion's.
struct When {
    int turn = 0;                 // only in that turn
    int turnEvery = 0;            // only in turns that are multiples of it
    int countEvery = 0;           // the counter rule: every n-th card or swap of the battle
    int face = 0;                 // only for that face
    bool exhausted = false;       // only when the card or swap spent the turn's last
    bool leaderPoisoned = false;  // only while the leader carries Poison
    constexpr bool Opens(const Occasion& o) const {
        return (turn == 0 || o.turn == turn) && (turnEvery == 0 || o.turn % turnEvery == 0) &&
               (countEvery == 0 || o.count % countEvery == 0) && (face == 0 || o.face == face) &&
               (!exhausted || o.exhausted);
    }
};

// Whom the enhancer's effect plays on before the action; the action lands there.
enum class On {
    Nobody,       // no effect: the action follows at once
    Leader,       // the squad leader; without one the rule does nothing
    LeaderIfAny,  // the squad leader if there is one; the action follows either way
    EnemyLeader,  // the living enemy leader; nothing lands on it once it has fallen
};

enum class Op {
    RerollLowest,    // the lowest die is replaced by a newly rolled one
    AddDice,         // amount more random dice
    UnburnToOne,     // the first burned die loses its burn and shows 1
    EvenToOdd,       // every even die gets an odd face
    FlipAll,         // every face f becomes 7 - f
    Unshock,         // the first shocked die loses its shock
    ExtraSwap,       // one more swap this turn
    Block,           // amount block
    Heal,            // heals amount
    Damage,          // takes amount damage
    AttackIntent,    // the Attack intent grows by amount
    Status,          // a `kind` status of amount
    SeenPoisonDown,  // the Poison the rule saw opening goes down by amount
    PoisonDown,      // the Poison carried after the effect goes down by amount
    Coins,           // the run's coins grow by amount
    Face,            // the die's face becomes amount
    DoubleAttack,    // the attack's value doubles
};

struct Step {
    Op op = Op::Block;
    Amount amount;
    SkillData::SkillItem kind = SkillData::SkillItem::Attack;  // Status
};

struct Act {
    Moment moment = Moment::TurnStart;
    When when;
    On on = On::Nobody;
    std::vector<Step> steps;
};

struct Row {
    EnhancerData::EnhancerItem kind;
    std::vector<Act> acts;
};

// All 25 rows in EnhancerItem order.
const std::vector<Row>& Table();

// The kind's act at that moment, or null.
const Act* ActOf(EnhancerData::EnhancerItem kind, Moment moment);

// What a kind's counter counts: the turns, cards or swaps its rule waits for,
// and every how many of them it acts; `every` 0 when it waits for no count, so
// its record shows no counter.
struct Counter {
    Moment moment = Moment::TurnStart;
    int every = 0;
};
Counter CounterOf(EnhancerData::EnhancerItem kind);

// The acts of a moment with their kinds, in the order they are tried.
struct KindAct {
    EnhancerData::EnhancerItem kind;
    const Act* act;
};
const std::vector<KindAct>& ActsAt(Moment moment);

}  // namespace enhancer_effects
