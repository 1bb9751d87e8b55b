#include "battle/player.h"

#include <algorithm>
#include <stdexcept>

#include "core/const_keys.h"
#include "core/game_instance.h"
#include "core/save_keys.h"
#include "engine/save_store.h"

namespace {
// The saved health when the member has none yet.
constexpr int kNoSavedHealth = -1;
}  // namespace

void Player::Init(const CharacterData& data) {
    const auto* profile = std::get_if<SquadProfilePtr>(&data);
    if (!profile || !*profile)
        throw std::invalid_argument("Invalid data type for Player. Expected SquadProfile.");
    squadProfile = *profile;
    if (avatar) avatar->SetSprite(squadProfile->squadSprite);
    if (animator) {
        animator->controller = squadProfile->squadAnimator;
        animator->facing = 1;
    }

    engine::SaveStore& store = engine::SaveStore::Default();
    const int maxHealth = squadProfile->health;
    int health = store.LoadInt(SquadHealthKey(squadProfile->squadId), kNoSavedHealth);
    // A value outside the bar's range can only come from a damaged save.
    health = health == kNoSavedHealth ? maxHealth : std::clamp(health, 0, std::max(maxHealth, 0));
    if (healthBar) healthBar->Init(health, maxHealth);

    std::vector<std::string> saved = store.LoadStringList(SquadDeckKey(squadProfile->squadId));
    cardIds = saved.empty() ? squadProfile->cardIds : std::move(saved);
}

std::vector<ResolvedCard> Player::GetCards() const {
    const bool allUpgraded =
        engine::SaveStore::Default().LoadBool(ConstKeys::ALLCARDSUPGRADED, false);
    static const std::vector<CardDataPtr> kNoCards;
    const auto& cardList = GameInstance::Instance ? GameInstance::Instance->CardDataList : kNoCards;
    return ResolveCardEntries(cardIds, cardList, allUpgraded);
}

void Player::AddCards(const std::string& cardId) {
    if (std::find(cardIds.begin(), cardIds.end(), cardId) == cardIds.end())
        cardIds.push_back(cardId);
}

void Player::RemoveCards(const std::string& cardId) {
    auto it = std::find(cardIds.begin(), cardIds.end(), cardId);
    if (it != cardIds.end()) cardIds.erase(it);
}
