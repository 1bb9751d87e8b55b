/*
 * Runs the battle's turn cycle. RollDiceSetSwap opens a turn: it settles defeat and victory, draws
 * what the enemies intend, rolls the dice and starts the turn-start routine, which hands the board
 * to the player. EndTurn starts a chain of awaited steps, the squad's statuses and attacks first
 * and the enemies' after them, and the chain closes by opening the next turn. While either is
 * running, performingTurns_ is up and another End Turn is refused. Characters and icons are tested
 * again after waits, since they may be gone by then.
 */
#include "battle/flow_manager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "battle/card.h"
#include "battle/card_manager.h"
#include "battle/character.h"
#include "battle/dice.h"
#include "battle/dice_manager.h"
#include "battle/enemy.h"
#include "battle/enemy_manager.h"
#include "battle/enhancer_actions.h"
#include "battle/game_manager.h"
#include "battle/player.h"
#include "battle/player_manager.h"
#include "battle/skill.h"
#include "core/game_instance.h"
#include "core/localization_helper.h"
#include "core/sound_manager.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/random.h"

namespace {

using Kind = SkillData::SkillItem;

// Uniform over min..max, both included.
int DrawInclusive(int min, int max) {
    // The engine's integer Range leaves out its upper bound, hence the + 1: for 3..5 it is asked
    // for Range(3, 6).
    return engine::Random::Range(min, max + 1);
}

void PlaySound(const char* name) {
    if (SoundManager::Instance) SoundManager::Instance->PlayOneShot(name);
}

void Trigger(Character* c, const char* name) {
    if (c && c->animator) c->animator->SetTrigger(name);
}

template <class T>
std::vector<engine::Ref<Character>> Refs(const std::vector<T*>& list) {
    // Routines loop over this copy while they wait, so a change to the manager's own list doesn't
    // disturb the loop, and a reference can be tested after a wait where a raw pointer could not.
    return std::vector<engine::Ref<Character>>(list.begin(), list.end());
}

std::vector<engine::Ref<Character>> LivingSquad() {
    if (!PlayerManager::Instance) return {};
    return Refs(PlayerManager::Instance->GetAllSquad());
}

std::vector<engine::Ref<Character>> LivingEnemies() {
    if (!EnemyManager::Instance) return {};
    return Refs(EnemyManager::Instance->GetAllEnemies());
}

Character* SquadLeader() {
    return PlayerManager::Instance ? PlayerManager::Instance->GetLeader() : nullptr;
}

bool Alive(const engine::Ref<Character>& c) {
    return c && !c->isDead;
}

// A status that reshapes the Attack intent when processed: (a + add) x multiplier,
// with add = sign x v. Kept statuses stay after acting.
struct IntentStatus {
    Kind kind;
    int sign;
    int multiplier;
    // Grow alone is kept, so it adds its value again each time the statuses are processed.
    bool kept;
};
// In processing order.
constexpr IntentStatus kIntentStatuses[] = {
    {Kind::Weaken, -1, 1, false}, {Kind::Attack, 1, 1, false},  {Kind::Grow, 1, 1, true},
    {Kind::Power, 1, 1, false},   {Kind::Berserk, 0, 2, false},
};

// The turn-start statuses that mark the first v dice of the row.
struct DiceStatus {
    Kind kind;
    int DiceManager::*count;
    std::vector<engine::Ref<Dice>> (DiceManager::*act)();
};

// The turn-start statuses that mark the first v cards of their carrier.
struct CardStatus {
    Kind kind;
    void (Card::*mark)(bool);
};

// Turn-start kinds in the order they act.
enum class TurnStartAct { Poison, Immobile, Dice, Cards };
// The part that belongs to `act` is filled and the other keeps null member pointers, so code must
// branch on `act` before it calls through one.
struct TurnStartStatus {
    Kind kind;
    TurnStartAct act;
    DiceStatus dice{};
    CardStatus cards{};
};
const TurnStartStatus kTurnStartStatuses[] = {
    {Kind::Poison, TurnStartAct::Poison},
    {Kind::Immobile, TurnStartAct::Immobile},
    {Kind::Burn,
     TurnStartAct::Dice,
     {Kind::Burn, &DiceManager::burnDiceCount, &DiceManager::BurnDice}},
    {Kind::Mute, TurnStartAct::Cards, {}, {Kind::Mute, &Card::MuteCard}},
    {Kind::Chill,
     TurnStartAct::Dice,
     {Kind::Chill, &DiceManager::chilledDiceCount, &DiceManager::ReduceDicesToOne}},
    {Kind::Curse, TurnStartAct::Cards, {}, {Kind::Curse, &Card::CursedCard}},
    {Kind::Shock,
     TurnStartAct::Dice,
     {Kind::Shock, &DiceManager::shockedDiceCount, &DiceManager::ShockDice}},
    {Kind::VampireSeal, TurnStartAct::Cards, {}, {Kind::VampireSeal, &Card::SetVampireSeal}},
};

}  // namespace

void FlowManager::OnRegistered() {
    // The player may not end a turn before the first one has begun.
    ShowEndTurn(false);
}

SkillDataPtr FlowManager::GetSkill(SkillData::SkillItem skillItem) {
    if (!GameInstance::Instance) return nullptr;
    for (const SkillDataPtr& s : GameInstance::Instance->SkillDataList)
        if (s && s->skillItem == skillItem) return s;
    return nullptr;
}

// One fallen member is enough, even if others still stand. Fallen enemies don't count here: a
// victory shows once RollDiceSetSwap has booked it with the GameManager.
bool FlowManager::BattleOver() const {
    if (GameManager::Instance &&
        (GameManager::Instance->gameover() || GameManager::Instance->gameWon() ||
         GameManager::Instance->aborted()))
        return true;
    // A fallen member ends the battle even before the defeat is booked.
    if (PlayerManager::Instance)
        for (const auto& p : PlayerManager::Instance->players)
            if (p && (p->isDead || (p->healthBar && p->healthBar->currentHealth <= 0))) return true;
    return false;
}

// An empty string means either that a turn can start or that the battle has ended already; the
// caller tells the two apart by asking BattleOver afterwards.
std::string FlowManager::WhyNoTurnCanStart() const {
    const GameManager* outcome = GameManager::Instance;
    if (outcome && (outcome->gameover() || outcome->gameWon() || outcome->aborted()))
        return {};  // ended already
    if (!PlayerManager::Instance || PlayerManager::Instance->players.empty())
        return "the squad has no member";
    for (const auto& p : PlayerManager::Instance->players)
        if (p && p->healthBar && p->healthBar->maxHealth <= 0)
            return "squad member " +
                   (p->squadProfile ? p->squadProfile->squadId : p->gameObject().name()) +
                   " has no health";
    if (!GetSkill(SkillData::SkillItem::Attack)) return "the skill records have no Attack";
    return {};
}

// This doesn't stop the calling function, so the caller has to return by itself. Without a
// GameManager the log line is the only trace.
void FlowManager::EndWithoutOutcome(const std::string& reason) {
    if (GameManager::Instance)
        GameManager::Instance->AbortBattle(reason);
    else
        engine::Log::Error("The battle cannot go on: " + reason);
}

void FlowManager::ShowEndTurn(bool shown) {
    if (endTurnButton) endTurnButton->gameObject().SetActive(shown);
}

void FlowManager::RollDiceSetSwap() {
    uniqueCardsPlayed.clear();
    // Comes before the defeat test below: a member whose maximum health is 0 is reported as a
    // reason to abort before FallIfEmpty can treat it as fallen.
    if (const std::string why = WhyNoTurnCanStart(); !why.empty()) {
        // Waiting would leave the player before a board that never moves.
        EndWithoutOutcome(why);
        return;
    }
    // A member at 0 that no blow felled has fallen all the same: the battle is lost.
    if (PlayerManager::Instance)
        for (const auto& p : PlayerManager::Instance->players)
            if (p && p->healthBar) p->healthBar->FallIfEmpty();
    if (BattleOver()) return;

    const SkillDataPtr reflect = GetSkill(Kind::Reflect);
    // From the second turn on, the enemies' attacks have just been played, so block and Reflect
    // have done their work. They go before the new turn can grant fresh ones.
    for (const auto& member : LivingSquad()) {
        member->RemoveBlock();
        if (member->HasStatusEffect(reflect)) member->RemoveStatusEffect(reflect);
    }

    // The battle's only victory test; a battle that never had an enemy is not won.
    if (LivingEnemies().empty()) {
        if (!EnemyManager::Instance || EnemyManager::Instance->enemies.empty())
            EndWithoutOutcome("no enemy has been in this battle");
        else if (GameManager::Instance)
            GameManager::Instance->GameWon();
        return;
    }

    // PlayAllEnhancers lowers this again at its end. After an End Turn it is still up here, so the
    // returns above leave the battle closed to further End Turns.
    performingTurns_ = true;
    ++TurnCount;
    if (turnText)
        turnText->SetText(LocalizationHelper::GetLocalizedText("turn_txt") + " " +
                          std::to_string(TurnCount));
    // Intents come before the swap because a block draw takes effect at once, and ProcessEnemySwap
    // looks for an enemy with block to bring forward.
    SetEnemyIntent(TurnCount == 1);
    if (EnemyManager::Instance) ProcessEnemySwap(EnemyManager::Instance->GetAllEnemies());
    // Has to come before PlayAllEnhancers starts: the Immobile status sets the swap count to 0
    // there, and a later reset would undo it.
    if (PlayerManager::Instance) PlayerManager::Instance->ResetSwapCount();
    if (CardManager::Instance && PlayerManager::Instance) {
        if (Player* leader = PlayerManager::Instance->GetLeader())
            CardManager::Instance->MoveCardsToCenter(leader->defaultCardPos);
    }
    if (DiceManager::Instance) DiceManager::Instance->RollDice(3, 0, nullptr);
    StartRoutine(PlayAllEnhancers());
}

engine::Routine FlowManager::PlayAllEnhancers() {
    if (EnhancerActions::Instance)
        co_await EnhancerActions::Instance->PerformEnhancersOnDiceandCard();
    // The turn-start walk is awaited first, so the statuses mark the dice as that walk has left
    // them. If the battle ends here, the flag stays up and the button stays hidden.
    co_await MarkDiceThenReadMarks();
    // A defeat during the statuses leaves the turn unplayable.
    if (BattleOver()) co_return;
    performingTurns_ = false;
    ShowEndTurn(true);
}

engine::Routine FlowManager::MarkDiceThenReadMarks() {
    co_await ApplyPlayerAfterTurnStatusEffects();
    // Skipped when a status, such as a Poison tick, has ended the battle.
    if (EnhancerActions::Instance && !BattleOver())
        co_await EnhancerActions::Instance->PerformEnhancersOnMarkedDice();
}

void FlowManager::SetEnemyIntent(bool isFirstTurn) {
    if (!EnemyManager::Instance) return;
    for (Enemy* enemy : EnemyManager::Instance->GetAllEnemies())
        if (enemy && !enemy->isDead) DrawEnemyIntent(*enemy, isFirstTurn);
}

void FlowManager::DrawEnemyIntent(Enemy& enemy, bool isFirstTurn) {
    enemy.RemoveAllIntent();
    const EnemyProfilePtr& profile = enemy.enemyProfile;
    if (profile) {
        const auto& entries = profile->skillEntries;
        // Needs at least one entry, since the index is drawn from 0..size - 1; each call below
        // stands behind a test for an empty list.
        auto skillEntry = [&] {
            const auto& e = entries[static_cast<size_t>(
                engine::Random::Range(0, static_cast<int>(entries.size())))];
            enemy.AddIntent(e.skillData, DrawInclusive(e.minSkillValue, e.maxSkillValue));
        };
        auto attack = [&] {
            enemy.AddIntent(GetSkill(Kind::Attack),
                            DrawInclusive(profile->minAttack, profile->maxAttack));
        };

        if (isTest && !entries.empty()) {
            skillEntry();
        } else {
            // With skills listed, 35 in 100 draws give a skill, 35 an attack, 25 block and 5 a
            // skill with an attack. In the first turn the block share becomes attack, so attack
            // alone has 60. Without skills the first band and the last both turn into a plain
            // attack.
            const float r = engine::Random::Range(0.0f, 100.0f);
            if (r < 35) {
                if (entries.empty())
                    attack();
                else
                    skillEntry();
            } else if (r < 70 || (r < 95 && isFirstTurn)) {
                attack();
            } else if (r < 95) {
                // Block is given now and not as an intent, so it stands against the squad's coming
                // attacks and falls in EnemyFlowAfterPlayerTurn.
                enemy.AddBlock(DrawInclusive(profile->minBlock, profile->maxBlock));
            } else {
                if (!entries.empty()) skillEntry();
                attack();
            }
        }
    }
    Trigger(&enemy, "Jump");
    PlaySound("Enchant");
}

// Swaps the leader with the first other enemy that has block, at most once a call. Squad attacks
// aim at the enemy leader, so this puts the blocker in their way. The leader's own block isn't
// considered.
void FlowManager::ProcessEnemySwap(const std::vector<Enemy*>& enemies) {
    auto leader =
        std::find_if(enemies.begin(), enemies.end(), [](Enemy* e) { return e && e->isLeader; });
    if (leader == enemies.end()) return;
    for (Enemy* other : enemies) {
        if (!other || other == *leader || !other->healthBar || other->healthBar->block <= 0)
            continue;
        if (EnemyManager::Instance) EnemyManager::Instance->SwapEnemy(*leader, other);
        return;
    }
}

// The guard sits inside the routine, so a press while a turn is being performed starts a routine
// that logs a warning and ends.
void FlowManager::EndTurn() {
    StartRoutine(CardsAndDiceUsed());
}

engine::Routine FlowManager::CardsAndDiceUsed() {
    if (performingTurns_ || BattleOver()) {
        engine::Log::Warning("Wait for the turn to finish");
        co_return;
    }
    performingTurns_ = true;
    ShowEndTurn(false);
    if (DiceManager::Instance) DiceManager::Instance->RemoveAllDice(true);
    if (CardManager::Instance) CardManager::Instance->ResetCardsToOriginalPositions();

    // Statuses go before attacks on both sides, because ProcessStatusEffects works Weaken, Power
    // and the like into the Attack intent that the next step strikes with. The enemies' flow also
    // drops their block, so it has to wait until the squad has attacked.
    co_await PlayerFlowAfterEndTurn();
    co_await engine::Wait(ActionDelay);
    co_await PerformAllPlayerIntents();
    co_await engine::Wait(ActionDelay);
    co_await EnemyFlowAfterPlayerTurn();
    co_await engine::Wait(ActionDelay);
    co_await PerformAllEnemyIntents();
    co_await engine::Wait(ActionDelay);
    // The steps above run through even if the battle ends among them; the cycle stops here, where
    // the outcome is tested before a new turn is counted.
    RollDiceSetSwap();
}

engine::Routine FlowManager::PerformAllPlayerIntents() {
    const SkillDataPtr attack = GetSkill(Kind::Attack);
    for (const auto& member : LivingSquad()) {
        if (!member) continue;
        Skill* intent = member->GetIntentSkill(attack);
        if (!intent) continue;
        engine::Ref<Character> target;
        // Looked up again for each member, since the attack before may have felled the leader. The
        // first living enemy then takes the blow.
        if (EnemyManager::Instance) target = EnemyManager::Instance->GetEnemyLeader();
        if (!Alive(target)) {
            const auto living = LivingEnemies();
            // Nobody left to hit: the rest keep their attacks for the victory turn.
            if (living.empty()) break;
            target = living.front();
        }
        co_await PerformAttack(intent, member, target);
        // Removed after the attack, because Strike reads and updates this icon while it runs.
        if (member) member->RemoveIntent(attack);
    }
    // An enemy's Reflect answers one End Turn's attacks only.
    const SkillDataPtr reflect = GetSkill(Kind::Reflect);
    for (const auto& enemy : LivingEnemies())
        if (enemy->HasStatusEffect(reflect)) enemy->RemoveStatusEffect(reflect);
}

engine::Routine FlowManager::PerformAllEnemyIntents() {
    struct Planned {
        engine::Ref<Skill> icon;
        SkillDataPtr data;
        int value;
    };
    for (const auto& enemy : LivingEnemies()) {
        // The row as it stands now is what this enemy does, even if it falls midway.
        std::vector<Planned> plan;
        for (const auto& intent : enemy->intents)
            if (intent && intent->skillData)
                plan.push_back({intent, intent->skillData, intent->value});
        for (const Planned& step : plan) {
            if (!enemy) break;
            // The icon's present value counts, as it may have changed since the plan was made; the
            // planned value stands in once the icon is gone.
            const int value = step.icon ? step.icon->value : step.value;
            // The leader is asked for at each step, so an intent goes to whoever leads at that
            // moment. Without a leader, Strike ends before it deals damage.
            if (step.data->skillItem == Kind::Attack)
                co_await Strike(step.icon, value, enemy, SquadLeader());
            else
                enemy->AddAction(step.data, SquadLeader(), value);
            if (enemy) enemy->RemoveIntent(step.data);
        }
    }
}

// Strikes with the value the icon shows. Without an icon it begins as a blow of 0, which still
// plays its animation and can still use up an ArmorBreaker.
engine::Routine FlowManager::PerformAttack(engine::Ref<Skill> skill,
                                           engine::Ref<Character> attacker,
                                           engine::Ref<Character> target) {
    co_await Strike(skill, skill ? skill->value : 0, attacker, target);
}

// Plays one blow: squad enhancers may raise it, ArmorBreaker may cancel it, and Reflect may send
// it back. The references and the value are taken by copy so that they last through the waits.
engine::Routine FlowManager::Strike(engine::Ref<Skill> skill, int value,
                                    engine::Ref<Character> attacker,
                                    engine::Ref<Character> target) {
    Trigger(attacker.Get(), "Attack");
    PlaySound("Attack");

    const bool squadAttacker = attacker && dynamic_cast<Player*>(attacker.Get()) != nullptr;
    // The address of `value` stays good, as this routine is suspended and not ended while it
    // waits. A squad member striking back through Reflect passes here too, so its counter can grow
    // as well.
    if (squadAttacker) co_await EnhancerActions::BeforeSquadAttack(&value, skill);
    co_await engine::Wait(0.1f);
    if (!target) co_return;

    const SkillDataPtr armorBreaker = GetSkill(Kind::ArmorBreaker);
    // Cancels the whole blow whatever its size: no damage is dealt, Reflect doesn't answer, and
    // the status is used up.
    if (target->HasStatusEffect(armorBreaker)) {
        target->RemoveStatusEffect(armorBreaker);
        if (target->healthBar) target->healthBar->ShowBlockObj(value);
        co_await engine::Wait(0.5f);
        co_return;
    }

    Trigger(target.Get(), "Hurt");
    if (target->healthBar) target->healthBar->TakeDamage(value, false);

    const SkillDataPtr reflect = GetSkill(Kind::Reflect);
    if (target->HasStatusEffect(reflect)) {
        co_await engine::Wait(0.5f);
        // The target and its Reflect are looked up again, since both may have gone during the
        // wait.
        if (target) {
            if (Skill* r = target->GetStatusEffectSkill(reflect)) {
                // Returns no more than the Reflect value: with Reflect 8, a blow of 12 sends back
                // 8 and a blow of 5 sends back 5.
                value = std::min(value, r->value);
                if (skill) {
                    skill->value = value;
                    skill->UpdateCount();
                }
                // Removed before the counter starts, so two carriers of Reflect can't answer each
                // other without end. The counter gets `value` beside the icon, because the caller
                // may remove the intent while it is still running.
                target->RemoveStatusEffect(reflect);
                // The counter-attack runs alongside the rest of the chain.
                StartRoutine(Strike(skill, value, target, attacker));
            }
        }
    }
    co_await engine::Wait(0.5f);
}

engine::Routine FlowManager::PoisonTick(engine::Ref<Character> character) {
    const SkillDataPtr poison = GetSkill(Kind::Poison);
    Skill* s = character ? character->GetStatusEffectSkill(poison) : nullptr;
    if (!s) co_return;
    // Made before the status changes, while the icon is sure to exist, and awaited at the end so
    // that it plays alongside the damage. Poison 3 deals 3 and then goes down to 2.
    engine::Routine fx = character->ApplyStatusFx(*s);
    Trigger(character.Get(), "Hurt");
    if (character->healthBar) character->healthBar->TakeDamage(s->value, true);
    character->UpdateStatusEffect(poison, -1);
    co_await std::move(fx);
}

engine::Routine FlowManager::ApplyPlayerAfterTurnStatusEffects() {
    for (const auto& member : LivingSquad()) {
        // The order is the table's, whatever order the statuses were gained in. Each is looked up
        // when its turn comes, so changes made by earlier ones count.
        for (const TurnStartStatus& status : kTurnStartStatuses) {
            if (!member) break;
            const SkillDataPtr data = GetSkill(status.kind);
            Skill* s = member->GetStatusEffectSkill(data);
            if (!s) continue;
            // Copied because the cases below remove the status, and its icon `s` may go with it.
            const int v = s->value;
            switch (status.act) {
                case TurnStartAct::Poison:
                    // Poison wears off by 1 a turn, while the other cases use up their status
                    // whole.
                    co_await PoisonTick(member);
                    break;
                case TurnStartAct::Immobile: {
                    engine::Routine fx = member->ApplyStatusFx(*s);
                    // Runs after the swap reset and the turn-start walk, so this 0 replaces what
                    // they have set.
                    if (PlayerManager::Instance) PlayerManager::Instance->SetSwapCount(0);
                    member->RemoveStatusEffect(data);
                    co_await std::move(fx);
                    break;
                }
                case TurnStartAct::Dice: {
                    member->RemoveStatusEffect(data);
                    DiceManager* dm = DiceManager::Instance;
                    if (!dm) break;
                    // The act takes no argument; the number of dice reaches it through this field,
                    // which therefore has to be set first.
                    dm->*status.dice.count = v;
                    const auto dice = (dm->*status.dice.act)();
                    for (const auto& d : dice)
                        if (d) co_await d->ApplySkillFx(data);
                    break;
                }
                case TurnStartAct::Cards: {
                    member->RemoveStatusEffect(data);
                    // A copy, as the member's own list may change while the effects are awaited.
                    const std::vector<engine::Ref<Card>> cards = member->cards;
                    // A negative value has to become 0 before the cast, or it would turn into a
                    // huge number and mark the whole row. With 5 cards, a value of 2 marks two and
                    // a value of 7 marks five.
                    const size_t n = std::min(static_cast<size_t>(std::max(v, 0)), cards.size());
                    for (size_t i = 0; i < n; ++i) {
                        Card* card = cards[i].Get();
                        if (!card) continue;
                        (card->*status.cards.mark)(true);
                        co_await card->ApplySkillFx(data);
                    }
                    break;
                }
            }
        }
    }
}

engine::Routine FlowManager::PlayerFlowAfterEndTurn() {
    co_await EnhancerActions::AfterEndTurn();
    // The squad is read after the enhancers have acted, since their end-of-turn damage can fell a
    // member.
    for (const auto& member : LivingSquad()) co_await ProcessStatusEffects(member);
}

engine::Routine FlowManager::EnemyFlowAfterPlayerTurn() {
    const auto enemies = LivingEnemies();
    // Block falls from the whole row before the first Poison tick; the squad's attacks, which it
    // was there for, are over.
    for (const auto& enemy : enemies) enemy->RemoveBlock();
    for (const auto& enemy : enemies) {
        if (!Alive(enemy)) continue;
        co_await PoisonTick(enemy);
        // The tick above may fell the enemy; ProcessStatusEffects tests for that itself.
        co_await ProcessStatusEffects(enemy);
    }
}

engine::Routine FlowManager::ProcessStatusEffects(engine::Ref<Character> character) {
    if (!Alive(character)) co_return;
    const SkillDataPtr attack = GetSkill(Kind::Attack);

    // An Attack intent of 10 with Weaken 3, Power 4 and Berserk goes 10 - 3 = 7, 7 + 4 = 11, 11 x
    // 2 = 22. Berserk comes last so that it doubles the sum, and its sign of 0 leaves its own
    // value out.
    for (const IntentStatus& rule : kIntentStatuses) {
        if (!character) co_return;
        const SkillDataPtr data = GetSkill(rule.kind);
        Skill* s = character->GetStatusEffectSkill(data);
        if (!s) continue;
        const bool found = character->UpdateIntent(attack, rule.sign * s->value, rule.multiplier);
        // The intent's count clamps it at 0.
        if (found) co_await character->ApplyStatusFx(*s);
        // Used up even when there was no Attack intent to change; the effect isn't played then.
        if (!rule.kept && character) character->RemoveStatusEffect(data);
    }

    // Stealth acts with any value, 0 included.
    const SkillDataPtr stealth = GetSkill(Kind::Stealth);
    if (Skill* s = character ? character->GetStatusEffectSkill(stealth) : nullptr) {
        // Each effect reads the icon now, before it goes.
        std::vector<std::pair<engine::Ref<Character>, engine::Routine>> effects;
        for (const auto& enemy : LivingEnemies())
            effects.emplace_back(enemy, enemy->ApplyStatusFx(*s));
        character->RemoveStatusEffect(stealth);
        for (auto& [enemy, fx] : effects) {
            if (!enemy) continue;
            // Clears whole intent rows, attacks included. When a squad member carries Stealth,
            // this comes before the enemies act, so what they had planned is gone by then.
            enemy->RemoveAllIntent();
            co_await std::move(fx);
        }
    }

    const SkillDataPtr regenerate = GetSkill(Kind::Regenerate);
    if (Skill* s = character ? character->GetStatusEffectSkill(regenerate) : nullptr) {
        // Copied before the status is removed, because the healing waits until the effect has
        // played. Regenerate heals its whole value in one go and is then spent.
        const int v = s->value;
        engine::Routine fx = character->ApplyStatusFx(*s);
        character->RemoveStatusEffect(regenerate);
        co_await std::move(fx);
        if (character && character->healthBar) character->healthBar->Heal(v);
    }
}
