#pragma once
#include <vector>

#include "core/card_ref.h"
#include "core/skill_data.h"

// The card effect table as data: each entry lists the steps of its base and its
// upgraded effect, and `CardAction` runs them for the squad leader with the sum
// of the card's dice (v). Rows read like the card texts:
//   {Card13, {Attack(2 * V), RerollLowest()}, {Attack(2 * V), LowestBecomes6()}}
namespace card_effects {

// k + perV x v.
struct Amount {
    int k = 0;
    int perV = 0;
    constexpr Amount() = default;
    constexpr Amount(int constant) : k(constant) {}  // NOLINT: a number is an amount
    constexpr Amount(int constant, int multipleOfV) : k(constant), perV(multipleOfV) {}
    constexpr int Of(int v) const { return k + perV * v; }
};
inline constexpr Amount V{0, 1};
constexpr Amount operator*(int n, Amount a) {
    return {n * a.k, n * a.perV};
}
constexpr Amount operator+(Amount a, int n) {
    return {a.k + n, a.perV};
}

// A test on v; a step runs only when its gate opens.
struct Gate {
    enum class Cmp { Always, Equal, Greater, Less };
    Cmp cmp = Cmp::Always;
    Amount lhs = V;
    int rhs = 0;
    bool negated = false;  // the else part of a gate
    constexpr bool Opens(int v) const {
        bool holds = true;
        switch (cmp) {
            case Cmp::Always:
                return true;
            case Cmp::Equal:
                holds = lhs.Of(v) == rhs;
                break;
            case Cmp::Greater:
                holds = lhs.Of(v) > rhs;
                break;
            case Cmp::Less:
                holds = lhs.Of(v) < rhs;
                break;
        }
        return holds != negated;
    }
    constexpr bool always() const { return cmp == Cmp::Always; }
};
constexpr Gate operator==(Amount a, int n) {
    return {Gate::Cmp::Equal, a, n};
}
constexpr Gate operator>(Amount a, int n) {
    return {Gate::Cmp::Greater, a, n};
}
constexpr Gate operator<(Amount a, int n) {
    return {Gate::Cmp::Less, a, n};
}

enum class Op {
    Attack,        // the leader's Attack intent grows by amount
    Block,         // the leader gains amount block
    Heal,          // the leader heals amount
    EnemyHeal,     // the enemy leader heals amount
    Status,        // the leader acts `kind` of amount on `target`; routing picks the row
    CurePoison,    // the leader's Poison goes, whatever its value
    DoubleAll,     // every status and intent value of the leader doubles
    AddDice,       // amount new dice at the row's end, random or showing `face`
    AddDieQuiet,   // one new random die, no roll sound
    RerollLowest,  // the lowest die is replaced by a new one, random or showing `face`
    RerollAll,     // every die gets a random face
    BurnFirstDie,  // the row's first die is marked burned
    Unburn,        // amount burned dice lose the mark
    UnburnAll,
    DoubleLowest,  // the lowest face doubles; above 6 the excess comes as a new die
    Split,         // two new dice sharing amount
    FreshDice,     // the row is emptied and rolled anew
    SwapsZero,     // no swap left this turn
    SwapsPlusOne,  // one swap more this turn
    NextSwaps,     // the next turn's budget factor
};

enum class Target { Self, EnemyLeader };

struct Step {
    Op op = Op::Attack;
    Amount amount;
    SkillData::SkillItem kind = SkillData::SkillItem::Attack;
    Target target = Target::Self;
    Amount face;          // 0: random
    float factor = 1.0f;  // NextSwaps
    Gate gate;
};

// One side of an entry. `AsBase` marks an upgraded effect that is the base one.
struct Effect {
    std::vector<Step> steps;
    bool asBase = false;
    Effect(std::initializer_list<Step> s) : steps(s) {}
    explicit Effect(bool sameAsBase) : asBase(sameAsBase) {}
};

struct Entry {
    CardRef ref;
    std::vector<Step> base;
    std::vector<Step> upgraded;  // a copy of `base` when the row says "as base"
    bool upgradedAsBase = false;
};

// All 100 entries in CardRef order.
const std::vector<Entry>& Table();

// The skill kind a step looks up in the table's records, if any.
bool NeedsSkill(const Step& step, SkillData::SkillItem& kind);

}  // namespace card_effects
