/*
 * Turns a played card into changes to the leader, the enemy leader, the dice and the swaps. On
 * registration each table entry becomes two callbacks, stored by card in a base and an upgraded
 * map. PerformAction picks one and calls it with the leader and the dice sum v; Run then goes
 * through that side's steps in order, testing each gate and computing each amount from v. The
 * callbacks hold `this` and pointers into the effect table, so both must outlive them.
 */
#include "battle/card_action.h"

#include <string>

#include "battle/dice_manager.h"
#include "battle/enemy.h"
#include "battle/enemy_manager.h"
#include "battle/flow_manager.h"
#include "battle/health_bar.h"
#include "battle/player.h"
#include "battle/player_manager.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace {

// The entry's name, or its number when the value names no entry.
std::string EntryName(CardRef cardRef) {
    const std::string_view name = EnumName(cardRef);
    return name.empty() ? std::to_string(static_cast<int>(cardRef)) : std::string(name);
}

using Item = SkillData::SkillItem;

}  // namespace

void CardAction::OnRegistered() {
    for (const card_effects::Entry& entry : card_effects::Table()) {
        // These pointers stay valid because Table() returns a reference to a static vector that
        // isn't changed after it is built. The loop variable must remain a reference: pointers
        // into a copied entry would dangle after the iteration.
        const auto* base = &entry.base;
        const auto* upgraded = &entry.upgraded;
        AddCardAction(
            entry.ref, [this, base](Player& p, int v) { Run(*base, p, v); },
            [this, upgraded](Player& p, int v) { Run(*upgraded, p, v); });
    }
}

void CardAction::AddCardAction(CardRef cardRef, Effect baseAction, Effect upgradedAction) {
    // Assignment, so registering the same card again replaces its earlier effects.
    cardActions[cardRef] = std::move(baseAction);
    upgradedCardActions[cardRef] = std::move(upgradedAction);
}

// The first record of the kind wins; null records are passed over, and nullptr means there is
// none.
SkillDataPtr CardAction::GetSkill(Item skillItem) const {
    for (const auto& s : skillData)
        if (s && s->skillItem == skillItem) return s;
    return nullptr;
}

void CardAction::Run(const std::vector<card_effects::Step>& steps, Player& player, int v) const {
    using card_effects::Op;
    for (const card_effects::Step& step : steps) {
        // Every gate is tested against the same v, whatever earlier steps did, so an If and an
        // Else on the same condition never both run.
        if (!step.gate.Opens(v)) continue;
        SkillDataPtr skill;
        // Only Attack, Status and CurePoison steps enter here; for the other ops `skill` stays
        // null and is not used.
        if (Item kind{}; card_effects::NeedsSkill(step, kind)) {
            skill = GetSkill(kind);
            // Without its record the step cannot name what it adds: skip it.
            if (!skill) {
                engine::Log::Warning("No skillData record for skill kind: " +
                                     std::string(EnumName(kind)));
                continue;
            }
        }
        // For example `2 * V` with dice 3 and 4 gives 2 * 7 = 14.
        const int x = step.amount.Of(v);
        DiceManager* dice = DiceManager::Instance;
        PlayerManager* line = PlayerManager::Instance;
        switch (step.op) {
            case Op::Attack:
                // Adds to the leader's intent; the enemy's health is not touched here.
                player.AddIntent(skill, x);
                break;
            case Op::Block:
                if (player.healthBar) player.healthBar->AddBlock(x);
                break;
            case Op::Heal:
                if (player.healthBar) player.healthBar->Heal(x);
                break;
            case Op::EnemyHeal:
                if (Enemy* enemy = EnemyLeader(); enemy && enemy->healthBar)
                    enemy->healthBar->Heal(x);
                break;
            case Op::Status: {
                // The leader is the one acting in both cases; only the target differs.
                Character* target = &player;
                if (step.target == card_effects::Target::EnemyLeader) target = EnemyLeader();
                player.AddAction(skill, target, x);
                break;
            }
            case Op::CurePoison:
                player.RemoveStatusEffect(skill);
                break;
            case Op::DoubleAll:
                player.DoubleAllSkills();
                break;
            case Op::AddDice:
                // Here x is the number of dice and `face` what they show: Dice(2, 6) asks for two
                // sixes, Dice(2) passes face 0 for random ones.
                if (dice) dice->RollDice(x, step.face.Of(v), nullptr);
                break;
            case Op::AddDieQuiet:
                if (dice) dice->RerollDice();
                break;
            case Op::RerollLowest:
                // LowestBecomes6 arrives here too, with face 6 instead of 0.
                if (dice) dice->RerollLowestDice(nullptr, step.face.Of(v));
                break;
            case Op::RerollAll:
                if (dice) dice->RerollAllDice(nullptr);
                break;
            case Op::BurnFirstDie:
                if (dice) {
                    // BurnDice takes no count, so it is set on the manager beforehand.
                    dice->burnDiceCount = 1;
                    dice->BurnDice();
                }
                break;
            case Op::Unburn:
                if (dice) dice->RemoveBurn(x);
                break;
            case Op::UnburnAll:
                if (dice) dice->RemoveAllBurn();
                break;
            case Op::DoubleLowest:
                if (dice) dice->DoubleLowestDiceValueAndHandleOverflow(nullptr);
                break;
            case Op::Split:
                if (dice) dice->SplitDiceValue(x, nullptr);
                break;
            case Op::FreshDice:
                if (dice) dice->RollAllDiceAgain();
                break;
            case Op::SwapsZero:
                if (line) line->SetSwapCount(0);
                break;
            case Op::SwapsPlusOne:
                if (line) line->SetSwapCount(line->swapCount + 1);
                break;
            case Op::NextSwaps:
                // Uses `factor`, since an Amount holds whole numbers and rows need values such as
                // 0.5 or 1.25. The current turn's `swapCount` is left alone.
                if (line) line->nextSwapCount = step.factor;
                break;
        }
    }
}

Enemy* CardAction::EnemyLeader() {
    return EnemyManager::Instance ? EnemyManager::Instance->GetEnemyLeader() : nullptr;
}

void CardAction::PerformAction(CardRef cardRef, int diceValueA, int diceValueB, bool isUpgraded) {
    Player* leader = PlayerManager::Instance ? PlayerManager::Instance->GetLeader() : nullptr;
    // Recorded before the lookup, so a card counts as played even when it has no effect or there
    // is no leader.
    if (FlowManager::Instance) FlowManager::Instance->uniqueCardsPlayed.insert(cardRef);
    const auto& table = isUpgraded ? upgradedCardActions : cardActions;
    auto it = table.find(cardRef);
    // The second test catches an entry holding an empty function, which would throw when called.
    if (it == table.end() || !it->second) {
        engine::Log::Warning(std::string("No ") + (isUpgraded ? "upgraded" : "base") +
                             " action assigned for cardRef: " + EntryName(cardRef));
        return;
    }
    // The effects see only the sum: faces 2 and 5 act just like 3 and 4.
    if (leader) it->second(*leader, diceValueA + diceValueB);
}
