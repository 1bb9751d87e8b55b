#include "battle/card_action.h"

#include <string>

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
    const int i = static_cast<int>(cardRef);
    if (i >= 0 && i < kCardRefCount) return std::string(EnumNames<CardRef>::Get()[i]);
    return std::to_string(i);
}

using Item = SkillData::SkillItem;

}  // namespace

void CardAction::Awake() {
    if (Instance != nullptr && Instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    // The entries the starting decks use.
    AddCardAction(
        CardRef::Card1, [this](Player& p, int v) { Attack(p, v); }, [this](Player& p, int v) { Attack(p, 2 * v); });
    AddCardAction(
        CardRef::Card2, [this](Player& p, int v) { Block(p, v); }, [this](Player& p, int v) { Block(p, 2 * v); });
    AddCardAction(
        CardRef::Card4, [this](Player& p, int v) { Attack(p, v); }, [this](Player& p, int v) { Attack(p, v); });
    AddCardAction(
        CardRef::Card31,
        [this](Player& p, int v) {
            Attack(p, v);
            StatusOnSelf(p, Item::Power, v);
        },
        [this](Player& p, int v) {
            Attack(p, 2 * v);
            StatusOnSelf(p, Item::Power, 2 * v);
        });
    auto poison = [this](Player& p, int v) { StatusOnEnemy(p, Item::Poison, v); };
    AddCardAction(CardRef::Card52, poison, poison);
    auto block7 = [this](Player& p, int) { Block(p, 7); };
    AddCardAction(CardRef::Card90, block7, block7);
}

void CardAction::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CardAction::AddCardAction(CardRef cardRef, Effect baseAction, Effect upgradedAction) {
    cardActions[cardRef] = std::move(baseAction);
    upgradedCardActions[cardRef] = std::move(upgradedAction);
}

SkillDataPtr CardAction::GetSkill(Item skillItem) const {
    for (const auto& s : skillData)
        if (s && s->skillItem == skillItem) return s;
    return nullptr;
}

void CardAction::Attack(Player& player, int x) const { player.AddIntent(GetSkill(Item::Attack), x); }

void CardAction::Block(Player& player, int x) const {
    if (player.healthBar) player.healthBar->AddBlock(x);
}

void CardAction::StatusOnSelf(Player& player, Item kind, int x) const {
    player.AddAction(GetSkill(kind), &player, x);
}

void CardAction::StatusOnEnemy(Player& player, Item kind, int x) const {
    Enemy* enemy = EnemyManager::Instance ? EnemyManager::Instance->GetEnemyLeader() : nullptr;
    player.AddAction(GetSkill(kind), enemy, x);
}

void CardAction::PerformAction(CardRef cardRef, int diceValueA, int diceValueB, bool isUpgraded) {
    Player* leader = PlayerManager::Instance ? PlayerManager::Instance->GetLeader() : nullptr;
    if (FlowManager::Instance) FlowManager::Instance->uniqueCardsPlayed.insert(cardRef);
    const auto& table = isUpgraded ? upgradedCardActions : cardActions;
    auto it = table.find(cardRef);
    if (it == table.end() || !it->second) {
        engine::Log::Warning(std::string("No ") + (isUpgraded ? "upgraded" : "base") +
                             " action assigned for cardRef: " + EntryName(cardRef));
        return;
    }
    if (leader) it->second(*leader, diceValueA + diceValueB);
}
