#include "battle/enhancer_actions.h"

#include <vector>

#include "battle/character.h"
#include "battle/dice_manager.h"
#include "battle/enemy.h"
#include "battle/enemy_manager.h"
#include "battle/enhancer_effect_table.h"
#include "battle/enhancer_manager.h"
#include "battle/flow_manager.h"
#include "battle/game_manager.h"
#include "battle/health_bar.h"
#include "battle/player.h"
#include "battle/player_manager.h"
#include "battle/skill.h"
#include "core/battle_data.h"
#include "core/game_instance.h"
#include "core/saturating.h"
#include "engine/game_object.h"
#include "run/enhancer.h"

namespace {

using namespace enhancer_effects;
using Item = EnhancerData::EnhancerItem;
using Kind = SkillData::SkillItem;

Enhancer* Held(Item item) {
    return EnhancerManager::Instance ? EnhancerManager::Instance->HasEnhancerItem(item) : nullptr;
}

engine::Ref<Character> Leader() {
    if (!PlayerManager::Instance) return {};
    return engine::Ref<Character>(PlayerManager::Instance->GetLeader());
}

// A fallen enemy leader keeps the lead for a moment; nothing lands on it then.
engine::Ref<Character> LivingEnemyLeader() {
    if (!EnemyManager::Instance) return {};
    Enemy* e = EnemyManager::Instance->GetEnemyLeader();
    return engine::Ref<Character>(e && !e->isDead ? e : nullptr);
}

DiceManager* Row() {
    return DiceManager::Instance;
}

// The live Poison status on `c`, matched by kind like every status lookup.
engine::Ref<Skill> PoisonOf(const engine::Ref<Character>& c) {
    if (!c) return {};
    for (const auto& s : c->statusEffects)
        if (s && !s->gameObject().IsPendingDestroy() && s->IsKind(Kind::Poison))
            return engine::Ref<Skill>(s.Get());
    return {};
}

void GiveIntent(const engine::Ref<Character>& c, Kind kind, int value) {
    if (const SkillDataPtr data = EnhancerActions::GetSkill(kind); c && data)
        c->AddIntent(data, value);
}

void GiveStatus(const engine::Ref<Character>& c, Kind kind, int value) {
    if (const SkillDataPtr data = EnhancerActions::GetSkill(kind); c && data)
        c->AddStatusEffect(data, value);
}

HealthBar* Bar(const engine::Ref<Character>& c) {
    return c && c->healthBar ? c->healthBar.Get() : nullptr;
}

// A won or lost battle takes no more dice, block or statuses: the board is
// being cleared, and a routine still waiting on an effect would put them back.
bool BattleOver() {
    return GameManager::Instance &&
           (GameManager::Instance->gameover() || GameManager::Instance->gameWon());
}

int TurnCount() {
    return FlowManager::Instance ? FlowManager::Instance->TurnCount : 0;
}

// One act of a rule at one moment, and what it works on.
struct Context {
    const Act* act = nullptr;
    Occasion at;
    Enhancer* self = nullptr;  // the acting widget: the dice it changes show it
    Enhancer* fx = nullptr;    // the widget whose effect plays
    engine::Ref<Character> on;
    engine::Ref<Skill> poison;  // the leader's Poison when the rule opened
    int* attack = nullptr;      // the attack's value, at the attack
    engine::Ref<Skill> attackIcon;
    int face = 0;             // the face a FaceSet rule gives
    bool battleOver = false;  // the battle ended during the effect: the walk ends
};

Context Prepare(const Act* act, const Occasion& at, Enhancer* self, Enhancer* fx) {
    Context c;
    c.act = act;
    c.at = at;
    c.self = self;
    c.fx = fx;
    return c;
}

// Whether the rule opens now; finds whom its effect plays on.
bool Opens(Context& c) {
    const When& when = c.act->when;
    if (!when.Opens(c.at)) return false;
    const engine::Ref<Character> leader = Leader();
    if (when.leaderPoisoned && !(c.poison = PoisonOf(leader))) return false;
    switch (c.act->on) {
        case On::Nobody:
            return true;
        case On::Leader:
            c.on = leader;
            return static_cast<bool>(c.on);
        case On::LeaderIfAny:
            c.on = leader;
            return true;
        case On::EnemyLeader:
            c.on = LivingEnemyLeader();
            return static_cast<bool>(c.on);
    }
    return false;
}

// The row's operations that show the acting widget on the dice they change.
struct RowOp {
    Op op;
    void (DiceManager::*act)(Enhancer*);
};
constexpr RowOp kRowOps[] = {
    {Op::UnburnToOne, &DiceManager::RemoveOneBurnedDiceAndRerollToOne},
    {Op::EvenToOdd, &DiceManager::ChangeAllEvenDiceToOdd},
    {Op::FlipAll, &DiceManager::FlipAllDice},
    {Op::Unshock, &DiceManager::RemoveOneShockedDice},
};

void Apply(const Step& step, Context& c) {
    const int n = step.amount.Of(c.at.turn);
    switch (step.op) {
        case Op::RerollLowest:
            if (Row()) Row()->RerollLowestDice(c.self, 0);
            break;
        case Op::AddDice:
            if (Row()) Row()->RollDice(n, 0, nullptr);
            break;
        case Op::UnburnToOne:
        case Op::EvenToOdd:
        case Op::FlipAll:
        case Op::Unshock:
            for (const auto& [op, act] : kRowOps)
                if (op == step.op && Row()) (Row()->*act)(c.self);
            break;
        case Op::ExtraSwap:
            if (PlayerManager::Instance) PlayerManager::Instance->AddSwapCount();
            break;
        case Op::Block:
            if (HealthBar* hb = Bar(c.on)) hb->AddBlock(n);
            break;
        case Op::Heal:
            if (HealthBar* hb = Bar(c.on)) hb->Heal(n);
            break;
        case Op::Damage:
            if (HealthBar* hb = Bar(c.on)) hb->TakeDamage(n, false);
            break;
        case Op::AttackIntent:
            GiveIntent(c.on, Kind::Attack, n);
            break;
        case Op::Status:
            GiveStatus(c.on, step.kind, n);
            break;
        case Op::SeenPoisonDown:
            // It may have been cured during the effect.
            if (c.poison && !c.poison->gameObject().IsPendingDestroy())
                c.poison->UpdateNewValue(-n);
            break;
        case Op::PoisonDown:
            if (engine::Ref<Skill> poison = PoisonOf(c.on)) poison->UpdateNewValue(-n);
            break;
        case Op::Coins:
            // Paid with the victory: an escaped or restarted battle gives nothing.
            BattleData::coinsWon = saturating::Add(BattleData::coinsWon, n);
            break;
        case Op::Face:
            c.face = n;
            break;
        case Op::DoubleAttack:
            if (!c.attack) break;
            *c.attack = saturating::Mul(*c.attack, 2);
            if (c.attackIcon) {
                c.attackIcon->value = *c.attack;
                c.attackIcon->UpdateCount();
            }
            break;
    }
}

// Show the effect, check the battle goes on, act.
engine::Routine Perform(Context* c) {
    if (c->on) {
        co_await c->on->ApplyEnhancerFx(*c->fx);
        if (StopsWhenBattleOver(c->act->moment) && BattleOver()) {
            c->battleOver = true;
            co_return;
        }
        // Nothing lands on an enemy leader that fell during the effect.
        if (c->act->on == On::EnemyLeader && (!c->on || c->on->isDead)) co_return;
    }
    for (const Step& step : c->act->steps) Apply(step, *c);
}

// The bar's widgets in order, each acting by its kind's rule for the moment.
engine::Routine WalkBar(Moment moment, int turn) {
    if (!EnhancerManager::Instance) co_return;
    // The bar does not change in battle; the copy only guards the walk.
    const std::vector<engine::Ref<Enhancer>> bar = EnhancerManager::Instance->enhancers;
    for (const engine::Ref<Enhancer>& widget : bar) {
        if (StopsWhenBattleOver(moment) && BattleOver()) co_return;
        if (!widget || !widget->enhancerData) continue;
        const Item kind = widget->enhancerData->enhancerItem;
        // A counter shows what its kind waits for: cards and swaps keep their
        // count over the turn start.
        if (moment == Moment::TurnStart && CounterOf(kind).moment == moment)
            widget->UpdateCountData(turn);
        const Act* act = ActOf(kind, moment);
        if (!act) continue;
        // Effects show the bar's first widget of the kind.
        Enhancer* first = Held(kind);
        Context c = Prepare(act, {.turn = turn}, widget.Get(), first ? first : widget.Get());
        if (!Opens(c)) continue;
        co_await Perform(&c);
        if (c.battleOver) co_return;
    }
}

// The card or swap rules in table order; each held one's counter shows the
// battle's count as it stands when its turn comes.
engine::Routine WalkCounted(Moment moment, bool exhausted) {
    for (const KindAct& rule : ActsAt(moment)) {
        engine::Ref<Enhancer> held = Held(rule.kind);
        if (!held) continue;
        const int count = !FlowManager::Instance         ? 0
                          : moment == Moment::CardPlayed ? FlowManager::Instance->CardPlayedCount
                                                         : FlowManager::Instance->TotalSwapCount;
        if (CounterOf(rule.kind).moment == moment) held->UpdateCountData(count);
        Context c = Prepare(rule.act, {.turn = TurnCount(), .count = count, .exhausted = exhausted},
                            held.Get(), held.Get());
        if (!Opens(c)) continue;
        co_await Perform(&c);
        if (c.battleOver) co_return;
    }
}

}  // namespace

SkillDataPtr EnhancerActions::GetSkill(SkillData::SkillItem skillItem) {
    return FlowManager::GetSkill(skillItem);
}

engine::Routine EnhancerActions::PerformEnhancersOnDiceandCard() {
    if (!EnhancerManager::Instance || !FlowManager::Instance) co_return;
    co_await WalkBar(Moment::TurnStart, FlowManager::Instance->TurnCount);
}

engine::Routine EnhancerActions::PerformEnhancersOnMarkedDice() {
    if (!EnhancerManager::Instance || !FlowManager::Instance) co_return;
    co_await WalkBar(Moment::DiceMarked, FlowManager::Instance->TurnCount);
}

engine::Routine EnhancerActions::UpdateCardCount(bool cardExhausted) {
    if (!FlowManager::Instance) co_return;
    ++FlowManager::Instance->CardPlayedCount;
    co_await WalkCounted(Moment::CardPlayed, cardExhausted);
}

engine::Routine EnhancerActions::UpdateTotalSwapCount(bool swapExhausted) {
    if (!FlowManager::Instance) co_return;
    ++FlowManager::Instance->TotalSwapCount;
    co_await WalkCounted(Moment::Swap, swapExhausted);
}

Enhancer* EnhancerActions::FaceReplacement(int face, int& replacement) {
    for (const KindAct& rule : ActsAt(Moment::FaceSet)) {
        Enhancer* held = Held(rule.kind);
        if (!held) continue;
        Context c = Prepare(rule.act, {.turn = TurnCount(), .face = face}, held, held);
        if (!Opens(c)) continue;
        for (const Step& step : c.act->steps) Apply(step, c);
        replacement = c.face;
        return held;
    }
    return nullptr;
}

engine::Routine EnhancerActions::AfterRoll(int face) {
    for (const KindAct& rule : ActsAt(Moment::AfterRoll)) {
        engine::Ref<Enhancer> held = Held(rule.kind);
        if (!held) continue;
        Context c = Prepare(rule.act, {.turn = TurnCount(), .face = face}, held.Get(), held.Get());
        if (!Opens(c)) continue;
        co_await Perform(&c);
    }
}

engine::Routine EnhancerActions::BeforeSquadAttack(int* value, engine::Ref<Skill> icon) {
    for (const KindAct& rule : ActsAt(Moment::SquadAttack)) {
        Enhancer* held = Held(rule.kind);
        if (!held) continue;
        Context c = Prepare(rule.act, {.turn = TurnCount()}, held, held);
        c.attack = value;
        c.attackIcon = icon;
        if (!Opens(c)) continue;
        co_await Perform(&c);
    }
}

engine::Routine EnhancerActions::AfterEndTurn() {
    co_await WalkBar(Moment::EndTurn, TurnCount());
}
