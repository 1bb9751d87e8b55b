/*
 * Holds the enhancer rules as constant data and answers lookups on them by kind or by moment.
 * Small helpers make steps and conditions, so a row is an expression that reads like a phrase. The
 * rows are built on the first lookup and stay in place from then on, which lets the per-moment
 * index and the lookups hand out plain pointers into them. Nothing here touches the battle: a
 * caller has to test the condition and carry out the steps itself.
 */
#include "battle/enhancer_effect_table.h"

#include <array>

namespace enhancer_effects {
namespace {

using Kind = SkillData::SkillItem;
using enum Moment;

Step Make(Op op, Amount amount = 0, Kind kind = Kind::Attack) {
    return {op, amount, kind};
}

// The action vocabulary, one phrase of the enhancer texts each.
const Step RerollLowest = Make(Op::RerollLowest), UnburnToOne = Make(Op::UnburnToOne),
           EvenToOdd = Make(Op::EvenToOdd), FlipAll = Make(Op::FlipAll),
           Unshock = Make(Op::Unshock), ExtraSwap = Make(Op::ExtraSwap),
           DoubleAttack = Make(Op::DoubleAttack);

// The phrases with an amount.
auto By(Op op) {
    // The lambda holds its own copy of `op`, so it outlives this call. An int converts to an
    // Amount, which is why Block(2) and Block(T) go through the same helper.
    return [op](Amount x) { return Make(op, x); };
}
const auto Dice = By(Op::AddDice), Block = By(Op::Block), Heal = By(Op::Heal),
           Damage = By(Op::Damage), Attack = By(Op::AttackIntent),
           SeenPoisonDown = By(Op::SeenPoisonDown), PoisonDown = By(Op::PoisonDown),
           Coins = By(Op::Coins), FaceBecomes = By(Op::Face);
Step Status(Kind k, Amount x) {
    return Make(Op::Status, x, k);
}

// The conditions.
constexpr When Always() {
    // Zero and false switch a test off in When::Opens, so 0 can't serve as a real turn, count or
    // face in the conditions below.
    return {};
}
constexpr When InTurn(int t) {
    return {.turn = t};
}
constexpr When EveryTurn(int n) {
    return {.turnEvery = n};
}
// A count of 0 is a multiple too, so the counter has to be raised before the test. With n = 10 the
// rule then opens at counts 10, 20 and 30.
constexpr When EveryCount(int n) {
    return {.countEvery = n};
}
constexpr When OnFace(int f) {
    return {.face = f};
}
constexpr When Exhausted() {
    return {.exhausted = true};
}
// Adds the Poison test to a copy of `w`, so LeaderPoisoned(EveryTurn(2)) asks for both.
// When::Opens doesn't look at this flag; whoever walks the rule has to test it.
constexpr When LeaderPoisoned(When w) {
    w.leaderPoisoned = true;
    return w;
}

Act At(Moment m, When w, On on, std::initializer_list<Step> steps) {
    return {m, w, on, steps};
}

constexpr On Nobody = On::Nobody, OnLeader = On::Leader, OnLeaderIfAny = On::LeaderIfAny,
             OnEnemyLeader = On::EnemyLeader;

using enum EnhancerData::EnhancerItem;

std::vector<Row> Rows() {
    // clang-format off
    return {
        {FireflyCharm,      {At(TurnStart, EveryTurn(3), OnLeader, {Dice(1)})}},
        {ThornedRose,       {At(AfterRoll, OnFace(6), OnLeader, {Block(1)})}},
        {LuckyTrinket,      {At(TurnStart, Always(), Nobody, {RerollLowest})}},
        // Before EldritchEye: a 1 in turn 5 becomes 6, not 5.
        {TatteredBlueprint, {At(FaceSet, OnFace(1), Nobody, {FaceBecomes(6)})}},
        // The marks come with the turn's statuses, after the turn-start walk.
        {ArcSpark,          {At(DiceMarked, Always(), Nobody, {UnburnToOne})}},
        {MarkofFocus,       {At(CardPlayed, EveryCount(10), OnLeader, {Block(10)})}},
        {RuneofDefense,     {At(TurnStart, Always(), Nobody, {EvenToOdd})}},
        {StoneHand,         {At(CardPlayed, EveryCount(20), OnLeader, {Attack(10)})}},
        {MinorArcMirror,    {At(TurnStart, Always(), Nobody, {FlipAll})}},
        {CopperGears,       {At(AfterRoll, OnFace(1), Nobody, {Coins(1)})}},
        {IronheartToken,    {At(CardPlayed, Exhausted(), OnEnemyLeader, {Status(Kind::Poison, 1)})}},
        {FlickeringLantern, {At(TurnStart, LeaderPoisoned(EveryTurn(2)), OnLeader, {SeenPoisonDown(2)})}},
        {SpiritConduit,     {At(SquadAttack, InTurn(2), OnLeaderIfAny, {DoubleAttack})}},
        {WarPaint,          {At(Swap, EveryCount(20), OnLeader, {Attack(10)})}},
        {StarChart,         {At(TurnStart, Always(), OnLeader, {Block(2)})}},
        {EldritchEye,       {At(FaceSet, InTurn(5), Nobody, {FaceBecomes(5)})}},
        {GlassQuill,        {At(AfterRoll, LeaderPoisoned(OnFace(6)), OnLeader, {PoisonDown(1)})}},
        {ShardofGrowth,     {At(TurnStart, EveryTurn(6), OnLeader, {Heal(6)})}},
        {MaskoftheReaper,   {At(TurnStart, Always(), Nobody, {ExtraSwap})}},
        {ArcReactor,        {At(TurnStart, InTurn(1), OnLeader, {Attack(10)})}},
        {DragonsScale,      {At(TurnStart, Always(), OnLeader, {Dice(1), Status(Kind::Attack, 5)}),
                             At(EndTurn, Always(), OnLeader, {Damage(2)})}},
        {CrownofEchoes,     {At(DiceMarked, Always(), Nobody, {Unshock})}},
        {PhoenixFeather,    {At(Swap, Exhausted(), OnLeader, {Heal(1)})}},
        {OrbofInfinity,     {At(TurnStart, Always(), OnLeader, {Block(T)})}},
        {TwilightGrimoire,  {At(TurnStart, Always(), OnLeader, {Status(Kind::Power, T)})}},
    };
    // clang-format on
}

// Holds while EndTurn is the last Moment, giving 7 + 1 = 8 slots. A moment added after it would
// index past the array in ActsAt.
constexpr std::size_t kMoments = static_cast<std::size_t>(EndTurn) + 1;

}  // namespace

const std::vector<Row>& Table() {
    static const std::vector<Row> table = Rows();
    return table;
}

// Gives the first match, so a kind may have several acts but should have one per moment;
// DragonsScale has one at TurnStart and one at EndTurn.
const Act* ActOf(EnhancerData::EnhancerItem kind, Moment moment) {
    for (const Row& row : Table()) {
        if (row.kind != kind) continue;
        for (const Act& act : row.acts)
            if (act.moment == moment) return &act;
    }
    return nullptr;
}

// A rule for one fixed turn is no counter: FireflyCharm gives {TurnStart, 3} and WarPaint {Swap,
// 20}, while ArcReactor gives `every` 0.
Counter CounterOf(EnhancerData::EnhancerItem kind) {
    for (const Row& row : Table()) {
        if (row.kind != kind) continue;
        for (const Act& act : row.acts) {
            if (act.when.turnEvery > 0) return {act.moment, act.when.turnEvery};
            if (act.when.countEvery > 0) return {act.moment, act.when.countEvery};
        }
    }
    return {};
}

// The index is built once and keeps table order within a moment, so FaceSet lists
// TatteredBlueprint and then EldritchEye. Its pointers stay good because the table isn't changed
// after it is built.
const std::vector<KindAct>& ActsAt(Moment moment) {
    static const std::array<std::vector<KindAct>, kMoments> byMoment = [] {
        std::array<std::vector<KindAct>, kMoments> out;
        for (const Row& row : Table())
            for (const Act& act : row.acts)
                out[static_cast<std::size_t>(act.moment)].push_back({row.kind, &act});
        return out;
    }();
    return byMoment[static_cast<std::size_t>(moment)];
}

}  // namespace enhancer_effects
