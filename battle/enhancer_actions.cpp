#include "battle/enhancer_actions.h"

#include <vector>

#include "battle/character.h"
#include "battle/dice_manager.h"
#include "battle/enemy.h"
#include "battle/enemy_manager.h"
#include "battle/enhancer_manager.h"
#include "battle/flow_manager.h"
#include "battle/game_manager.h"
#include "battle/health_bar.h"
#include "battle/player.h"
#include "battle/player_manager.h"
#include "battle/skill.h"
#include "core/game_instance.h"
#include "engine/game_object.h"
#include "run/enhancer.h"

namespace {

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

// The live status icon of that kind on `c`, or null.
engine::Ref<Skill> Status(const engine::Ref<Character>& c, Kind kind) {
    const SkillDataPtr data = EnhancerActions::GetSkill(kind);
    if (!c || !data) return {};
    return engine::Ref<Skill>(c->GetStatusEffectSkill(data));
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

int CardsPlayed() {
    return FlowManager::Instance ? FlowManager::Instance->CardPlayedCount : 0;
}

int SwapsMade() {
    return FlowManager::Instance ? FlowManager::Instance->TotalSwapCount : 0;
}

}  // namespace

SkillDataPtr EnhancerActions::GetSkill(SkillData::SkillItem skillItem) {
    return FlowManager::GetSkill(skillItem);
}

engine::Routine EnhancerActions::PerformEnhancersOnDiceandCard() {
    if (!EnhancerManager::Instance || !FlowManager::Instance) co_return;
    const int turn = FlowManager::Instance->TurnCount;
    // The bar does not change in battle; the copy only guards the walk.
    const std::vector<engine::Ref<Enhancer>> bar = EnhancerManager::Instance->enhancers;
    for (const engine::Ref<Enhancer>& widget : bar) {
        if (BattleOver()) co_return;
        if (!widget || !widget->enhancerData) continue;
        widget->UpdateCountData(turn);
        Enhancer* self = widget.Get();
        const Item kind = widget->enhancerData->enhancerItem;
        // Effects show the bar's first widget of the kind.
        Enhancer* first = Held(kind);
        const Enhancer& fx = first ? *first : *self;
        engine::Ref<Character> leader = Leader();
        switch (kind) {
            case Item::LuckyTrinket:
                if (Row()) Row()->RerollLowestDice(self, 0);
                break;
            case Item::FireflyCharm:
                if (turn != 3 || !leader) break;
                co_await leader->ApplyEnhancerFx(fx);
                if (BattleOver()) co_return;
                if (Row()) Row()->RollDice(1, 0, nullptr);
                break;
            case Item::ArcSpark:
                if (Row()) Row()->RemoveOneBurnedDiceAndRerollToOne(self);
                break;
            case Item::RuneofDefense:
                if (Row()) Row()->ChangeAllEvenDiceToOdd(self);
                break;
            case Item::MinorArcMirror:
                if (Row()) Row()->FlipAllDice(self);
                break;
            case Item::FlickeringLantern: {
                engine::Ref<Skill> poison = Status(leader, Kind::Poison);
                if (turn % 2 != 0 || !poison) break;
                co_await leader->ApplyEnhancerFx(fx);
                if (BattleOver()) co_return;
                // The Poison may have been cured during the effect.
                if (poison && !poison->gameObject().IsPendingDestroy()) poison->UpdateNewValue(-2);
                break;
            }
            case Item::StarChart:
                if (!leader) break;
                co_await leader->ApplyEnhancerFx(fx);
                if (BattleOver()) co_return;
                if (HealthBar* hb = Bar(leader)) hb->AddBlock(2);
                break;
            case Item::ShardofGrowth:
                if (turn % 6 != 0 || !leader) break;
                co_await leader->ApplyEnhancerFx(fx);
                if (BattleOver()) co_return;
                if (HealthBar* hb = Bar(leader)) hb->Heal(6);
                break;
            case Item::MaskoftheReaper:
                if (PlayerManager::Instance) PlayerManager::Instance->AddSwapCount();
                break;
            case Item::ArcReactor:
                if (turn != 1 || !leader) break;
                co_await leader->ApplyEnhancerFx(fx);
                if (BattleOver()) co_return;
                GiveIntent(leader, Kind::Attack, 10);
                break;
            case Item::DragonsScale:
                if (!leader) break;
                co_await leader->ApplyEnhancerFx(fx);
                if (BattleOver()) co_return;
                if (Row()) Row()->RollDice(1, 0, nullptr);
                GiveStatus(leader, Kind::Attack, 5);
                break;
            case Item::CrownofEchoes:
                if (Row()) Row()->RemoveOneShockedDice(self);
                break;
            case Item::OrbofInfinity:
                if (!leader) break;
                co_await leader->ApplyEnhancerFx(fx);
                if (BattleOver()) co_return;
                if (HealthBar* hb = Bar(leader)) hb->AddBlock(turn);
                break;
            case Item::TwilightGrimoire:
                if (!leader) break;
                co_await leader->ApplyEnhancerFx(fx);
                if (BattleOver()) co_return;
                GiveStatus(leader, Kind::Power, turn);
                break;
            default:  // the kinds that act on dice, attacks, cards or swaps
                break;
        }
    }
}

engine::Routine EnhancerActions::UpdateCardCount(bool cardExhausted) {
    if (!FlowManager::Instance) co_return;
    ++FlowManager::Instance->CardPlayedCount;

    if (engine::Ref<Enhancer> mark = Held(Item::MarkofFocus)) {
        const int played = CardsPlayed();
        mark->UpdateCountData(played);
        if (played % 10 == 0) {
            if (engine::Ref<Character> leader = Leader()) {
                co_await leader->ApplyEnhancerFx(*mark);
                if (BattleOver()) co_return;
                if (leader) leader->AddBlock(10);
            }
        }
    }
    if (engine::Ref<Enhancer> hand = Held(Item::StoneHand)) {
        const int played = CardsPlayed();
        hand->UpdateCountData(played);
        if (played % 20 == 0) {
            if (engine::Ref<Character> leader = Leader()) {
                co_await leader->ApplyEnhancerFx(*hand);
                if (BattleOver()) co_return;
                GiveIntent(leader, Kind::Attack, 10);
            }
        }
    }
    if (engine::Ref<Enhancer> token = Held(Item::IronheartToken)) {
        token->UpdateCountData(CardsPlayed());
        if (cardExhausted) {
            if (engine::Ref<Character> enemy = LivingEnemyLeader()) {
                co_await enemy->ApplyEnhancerFx(*token);
                if (BattleOver()) co_return;
                if (enemy && !enemy->isDead) GiveStatus(enemy, Kind::Poison, 1);
            }
        }
    }
}

engine::Routine EnhancerActions::UpdateTotalSwapCount(bool swapExhausted) {
    if (!FlowManager::Instance) co_return;
    ++FlowManager::Instance->TotalSwapCount;

    if (engine::Ref<Enhancer> paint = Held(Item::WarPaint)) {
        const int swaps = SwapsMade();
        paint->UpdateCountData(swaps);
        if (swaps % 20 == 0) {
            if (engine::Ref<Character> leader = Leader()) {
                co_await leader->ApplyEnhancerFx(*paint);
                if (BattleOver()) co_return;
                GiveIntent(leader, Kind::Attack, 10);
            }
        }
    }
    if (engine::Ref<Enhancer> feather = Held(Item::PhoenixFeather)) {
        feather->UpdateCountData(SwapsMade());
        if (swapExhausted) {
            if (engine::Ref<Character> leader = Leader()) {
                co_await leader->ApplyEnhancerFx(*feather);
                if (BattleOver()) co_return;
                if (HealthBar* hb = Bar(leader)) hb->Heal(1);
            }
        }
    }
}
