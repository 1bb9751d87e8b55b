/*
 * Describes what every card does as plain data and hands it out as lists of steps. Builder
 * functions each return one Step, and wrappers such as WithFace and If take a step and return it
 * with one more aspect filled in, so they nest inside the rows of `kRows`. Nothing is carried out
 * here: amounts and gates stay formulas in v until a card is played. Table() converts the rows
 * once and fills in the upgraded sides marked AsBase, so its readers can use both step lists
 * directly.
 */
#include "battle/card_effect_table.h"

namespace card_effects {
namespace {

using Kind = SkillData::SkillItem;

// Fields not set here keep the defaults of Step: target Self, face 0 (random), factor 1 and a gate
// that always opens. A plain number converts to a constant Amount.
Step Make(Op op, Amount amount = 0) {
    Step s;
    s.op = op;
    s.amount = amount;
    return s;
}
// The step comes in by value, so a wrapper changes its own copy and builders can be nested freely.
Step WithKind(Step s, Kind k, Target t = Target::Self) {
    s.kind = k;
    s.target = t;
    return s;
}
Step WithFace(Step s, Amount face) {
    s.face = face;
    return s;
}

// The effect vocabulary, one builder per phrase of the card texts.
Step Attack(Amount x) {
    return Make(Op::Attack, x);
}
Step Block(Amount x) {
    return Make(Op::Block, x);
}
Step Heal(Amount x) {
    return Make(Op::Heal, x);
}
Step EnemyHeals(Amount x) {
    return Make(Op::EnemyHeal, x);
}
// Poison, Weaken or Immobile on the enemy leader.
Step OnEnemy(Kind k, Amount x) {
    return WithKind(Make(Op::Status, x), k, Target::EnemyLeader);
}
// A status on the leader itself.
Step Status(Kind k, Amount x) {
    // Keeps the default target Self, which is all that sets it apart from OnEnemy.
    return WithKind(Make(Op::Status, x), k);
}
Step CurePoison() {
    // The kind matters although no amount is given: NeedsSkill returns it for the record lookup,
    // and without it the default kind Attack would be looked up.
    return WithKind(Make(Op::CurePoison), Kind::Poison);
}
Step DoubleAll() {
    return Make(Op::DoubleAll);
}
// `face` is an Amount like the count, so it may depend on v as well. Left at 0 it means random
// faces.
Step Dice(Amount count, Amount face = 0) {
    return WithFace(Make(Op::AddDice, count), face);
}
// The argument is the face, not the count: Die(6) is one die showing 6, while Dice(6) is six
// random dice.
Step Die(Amount face = 0) {
    return Dice(1, face);
}
Step DieQuiet() {
    return Make(Op::AddDieQuiet);
}
Step RerollLowest() {
    return Make(Op::RerollLowest);
}
// The same op as RerollLowest; the fixed face alone makes the replacement a 6.
Step LowestBecomes6() {
    return WithFace(Make(Op::RerollLowest), 6);
}
Step RerollAll() {
    return Make(Op::RerollAll);
}
Step BurnFirstDie() {
    return Make(Op::BurnFirstDie);
}
Step Unburn(Amount x) {
    return Make(Op::Unburn, x);
}
Step UnburnAll() {
    return Make(Op::UnburnAll);
}
Step DoubleLowest() {
    return Make(Op::DoubleLowest);
}
Step Split(Amount x) {
    return Make(Op::Split, x);
}
Step FreshDice() {
    return Make(Op::FreshDice);
}
Step Swaps0() {
    return Make(Op::SwapsZero);
}
Step SwapsPlus1() {
    return Make(Op::SwapsPlusOne);
}
// The value goes into `factor` and the amount stays 0, so `factor` is what the runner has to read
// for this op.
Step NextSwaps(float x) {
    Step s = Make(Op::NextSwaps);
    s.factor = x;
    return s;
}

// Sets the gate and does not combine it with one already there: in If(a, If(b, s)) only a would
// count. A step that needs two conditions can't be written by nesting.
Step If(Gate g, Step s) {
    s.gate = g;
    return s;
}
// Takes the same condition as the matching If and flips it on a copy. With `V + 1 < 7` and v = 6
// the test 7 < 7 fails, so the Else step runs. A gate of kind Always opens before `negated` is
// looked at, so flipping it has no effect.
Step Else(Gate g, Step s) {
    g.negated = !g.negated;
    s.gate = g;
    return s;
}

// Has no steps of its own, only the mark that Table() acts on. It must stay above `kRows`, which
// copies it: objects in one source file are initialised in the order of their definitions.
const Effect AsBase(true);

// Short names for the kinds used in the rows. The kind Attack has to be written Kind::Attack, as
// the bare name is the builder function.
constexpr Kind Poison = Kind::Poison, Weaken = Kind::Weaken, Immobile = Kind::Immobile,
               PersistentBlock = Kind::PersistentBlock, Reflect = Kind::Reflect,
               Regenerate = Kind::Regenerate, Power = Kind::Power, Stealth = Kind::Stealth,
               Frenzy = Kind::Frenzy, Grow = Kind::Grow;

// A table line as written: the card, then the base and the upgraded steps, which run from left to
// right. In the upgraded Card3, v = 4 opens only the first gate and gives one die showing 5; v = 6
// closes it and opens both Else steps, giving a 6 and a 1.
struct Row {
    CardRef ref;
    Effect base;
    Effect upgraded;
};

using enum CardRef;

// clang-format off
const Row kRows[] = {
    {Card1,  {Attack(V)}, {Attack(2 * V)}},
    {Card2,  {Block(V)}, {Block(2 * V)}},
    // A single-slot card: v never exceeds 6, so no face asked for does either.
    {Card3,  {DieQuiet()}, {If(V + 1 < 7, Die(V + 1)), Else(V + 1 < 7, Die(V)), Else(V + 1 < 7, Die(1))}},
    {Card4,  {Attack(V)}, AsBase},
    {Card5,  {Attack(V)}, AsBase},
    {Card6,  {Attack(V)}, AsBase},
    {Card7,  {Attack(V)}, AsBase},
    {Card8,  {Attack(6), Status(Poison, 2)}, {CurePoison()}},
    {Card9,  {Attack(2 * V), NextSwaps(0.5f)}, {Attack(2 * V)}},
    {Card10, {Attack(V), If(V == 1, BurnFirstDie())}, {Attack(V), If(V == 1, Unburn(1))}},
    {Card11, {Attack(3), If(V == 5, Status(PersistentBlock, 3))}, AsBase},
    {Card12, {Attack(2), If(V == 6, Die(1))}, AsBase},
    {Card13, {Attack(2 * V), RerollLowest()}, {Attack(2 * V), LowestBecomes6()}},
    {Card14, {Attack(V), If(V == 12, Status(Reflect, 12))}, AsBase},
    {Card15, {Attack(V), If(V == 10, Die())}, {Attack(V), If(V > 6, Die())}},
    {Card16, {Attack(2 * V), Swaps0()}, AsBase},
    {Card17, {Attack(V), If(V == 2, RerollLowest())}, AsBase},
    {Card18, {Attack(3), OnEnemy(Poison, 2)}, AsBase},
    {Card19, {Attack(6), If(V == 12, Status(Regenerate, 6))}, {Attack(6), If(V > 7, Status(Regenerate, 6))}},
    {Card20, {Attack(5), If(V == 6, Status(Reflect, 6))}, {Attack(5), Status(Reflect, V)}},
    {Card21, {Attack(12)}, AsBase},
    {Card22, {Attack(10)}, AsBase},
    {Card23, {Attack(8)}, {Attack(8), Die()}},
    {Card24, {Attack(V), Die()}, AsBase},
    {Card25, {Attack(V), If(V == 6, OnEnemy(Poison, 2))}, AsBase},
    {Card26, {Attack(V), If(V == 1, OnEnemy(Weaken, 5))}, {Attack(V), OnEnemy(Weaken, 5)}},
    {Card27, {Attack(2 * V), NextSwaps(1.25f)}, AsBase},
    {Card28, {Attack(10), Swaps0()}, AsBase},
    {Card29, {Attack(1), Status(Reflect, V)}, {Attack(6), Status(Reflect, V)}},
    {Card30, {Attack(V), OnEnemy(Immobile, 0)}, AsBase},
    {Card31, {Attack(V), Status(Power, V)}, {Attack(2 * V), Status(Power, 2 * V)}},
    {Card32, {Attack(3), If(V == 6, Status(Stealth, 0))}, AsBase},
    {Card33, {Attack(V), RerollLowest()}, {Attack(V), LowestBecomes6()}},
    {Card34, {Attack(7), Die(6)}, AsBase},
    {Card35, {Attack(V), If(V == 7, Dice(2, 1))}, {Attack(V), If(V == 7, Dice(2, 6))}},
    {Card36, {Attack(V), SwapsPlus1()}, AsBase},
    {Card37, {Attack(6)}, {Attack(12)}},
    {Card38, {Attack(4), OnEnemy(Poison, 4)}, {Attack(6), OnEnemy(Poison, 6)}},
    {Card39, {Attack(10), OnEnemy(Weaken, 4)}, AsBase},
    {Card40, {Attack(20), Die()}, AsBase},
    {Card41, {Attack(V), Die()}, AsBase},
    {Card42, {Attack(V), If(V == 6, Die())}, {Attack(2 * V), If(V == 6, Die())}},
    {Card43, {Attack(V), Block(V)}, {Attack(2 * V), Block(2 * V)}},
    {Card44, {Attack(V), If(V == 6, Dice(2))}, AsBase},
    {Card45, {Attack(10), NextSwaps(0.0f)}, AsBase},
    {Card46, {Attack(6), Status(Stealth, 0)}, AsBase},
    {Card47, {Attack(3 * V)}, AsBase},
    {Card48, {Attack(V), Status(Reflect, V)}, AsBase},
    {Card49, {Attack(V), RerollAll()}, AsBase},
    {Card50, {Attack(8), If(V == 10, SwapsPlus1())}, {Attack(15), If(V == 10, SwapsPlus1())}},
    {Card51, {Attack(4), If(V == 10, Block(10))}, AsBase},
    {Card52, {OnEnemy(Poison, V)}, AsBase},
    {Card53, {Attack(7), Dice(2, 3)}, AsBase},
    {Card54, {Attack(10), Status(Poison, 2)}, {Attack(10)}},
    {Card55, {Attack(12), RerollLowest()}, {Attack(12), Die()}},
    {Card56, {Block(V)}, {Block(2 * V)}},
    {Card57, {Block(V), If(V == 6, Die())}, AsBase},
    {Card58, {Block(V), If(V == 1, CurePoison())}, {Block(V), CurePoison()}},
    {Card59, {Block(2 * V), Swaps0()}, AsBase},
    {Card60, {Block(3), Heal(2)}, AsBase},
    {Card61, {Block(V), If(V == 6, Status(Reflect, 6))}, {Block(V), Status(Reflect, 6)}},
    {Card62, {Block(V), SwapsPlus1()}, AsBase},
    {Card63, {Block(8), If(V == 12, Status(Frenzy, 0))}, AsBase},
    {Card64, {Block(6), If(V == 6, OnEnemy(Poison, 2))}, {Block(6), If(V == 6, OnEnemy(Poison, 6))}},
    {Card65, {Block(2), UnburnAll()}, {Block(4), UnburnAll()}},
    {Card66, {Block(5), RerollLowest()}, AsBase},
    {Card67, {Block(8), NextSwaps(0.25f)}, {Block(8)}},
    {Card68, {Status(PersistentBlock, 4)}, AsBase},
    {Card69, {Block(2), Die()}, {Block(5), Die()}},
    {Card70, {Block(6), Swaps0()}, {Block(6)}},
    {Card71, {Block(4), EnemyHeals(4)}, {Block(7), EnemyHeals(2)}},
    {Card72, {Block(12), Status(Poison, 2)}, AsBase},
    {Card73, {Block(4), Heal(4)}, {Block(8), Heal(4)}},
    {Card74, {Block(V), OnEnemy(Poison, 4)}, {Block(V), OnEnemy(Poison, V)}},
    {Card75, {Block(V), If(V == 5, Die())}, {Block(V), Die()}},
    {Card76, {Status(PersistentBlock, V)}, AsBase},
    {Card77, {Block(V), If(V == 6, Attack(3))}, {Block(V), Attack(3)}},
    {Card78, {Block(V), SwapsPlus1()}, AsBase},
    // Aimed at the enemy leader; Grow lands on the acting leader all the same.
    {Card79, {Block(8), OnEnemy(Grow, 4)}, {Block(8)}},
    {Card80, {Block(5), If(V == 8, Die())}, AsBase},
    {Card81, {Block(6), OnEnemy(Poison, 2)}, {Block(6), OnEnemy(Poison, V)}},
    {Card82, {Block(5), Dice(2, 1)}, AsBase},
    {Card83, {Block(2 * V)}, AsBase},
    {Card84, {Block(3), Status(PersistentBlock, 3)}, {Block(V), Status(PersistentBlock, V)}},
    {Card85, {Block(V), If(V == 1, Die(4))}, {Block(V), If(V == 1, Dice(2, 2))}},
    {Card86, {Status(PersistentBlock, 2 * V)}, AsBase},
    {Card87, {Block(V), UnburnAll()}, AsBase},
    {Card88, {Block(V), Heal(V)}, AsBase},
    {Card89, {Block(8), OnEnemy(Weaken, 4)}, {Block(V), OnEnemy(Weaken, V)}},
    {Card90, {Block(7)}, AsBase},
    {Card91, {RerollLowest()}, {RerollLowest(), Die(1)}},
    {Card92, {DoubleLowest()}, AsBase},
    {Card93, {Split(V)}, AsBase},
    {Card94, {OnEnemy(Poison, 2), Die()}, {OnEnemy(Poison, 4), Die()}},
    {Card95, {FreshDice()}, AsBase},
    {Card96, {Dice(3, 1)}, AsBase},
    {Card97, {Die(), Heal(V)}, {Dice(2), Heal(V)}},
    {Card98, {Dice(V)}, AsBase},
    {Card99, {Status(Grow, 12)}, AsBase},
    {Card100, {DoubleAll()}, AsBase},
};
// clang-format on

}  // namespace

// Built on the first call; later calls return the same vector. CardAction keeps pointers to the
// step lists inside it, so the entries must not be moved or rebuilt afterwards. The first call has
// to come after `kRows` is initialised, so not from the initialiser of a static object in another
// source file.
const std::vector<Entry>& Table() {
    static const std::vector<Entry> table = [] {
        std::vector<Entry> out;
        out.reserve(std::size(kRows));
        for (const Row& r : kRows) {
            // The rows are const, so their step lists are copied. For an AsBase row `e.upgraded`
            // is still empty at this point.
            Entry e{r.ref, r.base.steps, r.upgraded.steps, r.upgraded.asBase};
            // Must come before the move below, which leaves `e` without its lists. Card4, for
            // example, ends up with Attack(V) on both sides, each in its own vector.
            if (e.upgradedAsBase) e.upgraded = e.base;
            out.push_back(std::move(e));
        }
        return out;
    }();
    return table;
}

// `kind` is written only when the result is true; otherwise the caller's value stays as it was and
// should not be used.
bool NeedsSkill(const Step& step, SkillData::SkillItem& kind) {
    switch (step.op) {
        case Op::Attack:
            // Fixed for this op: the step's own `kind` is not read.
            kind = Kind::Attack;
            return true;
        case Op::Status:
        case Op::CurePoison:
            kind = step.kind;
            return true;
        // A new op lands here unless it is listed above, and CardAction then runs it with a null
        // skill. An op that passes a skill on therefore needs its own case.
        default:
            return false;
    }
}

}  // namespace card_effects
