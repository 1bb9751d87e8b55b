/*
 * Sets up a squad member from its profile and the saved run, and keeps its card ids, which
 * GetCards resolves into cards.
 */
#include "battle/player.h"

#include <algorithm>
#include <stdexcept>

#include "core/game_instance.h"
#include "core/run_state.h"

void Player::Init(const CharacterData& data) {
    const auto* profile = std::get_if<SquadProfilePtr>(&data);
    // Thrown before any field changes, for another variant type as well as for a null profile.
    if (!profile || !*profile)
        throw std::invalid_argument("Invalid data type for Player. Expected SquadProfile.");
    squadProfile = *profile;
    if (avatar) avatar->SetSprite(squadProfile->squadSprite);
    if (animator) {
        animator->controller = squadProfile->squadAnimator;
        animator->facing = 1;
    }

    if (healthBar) healthBar->Init(RunState::SquadHealth(*squadProfile), squadProfile->health);

    std::vector<std::string> saved = RunState::Deck(squadProfile->squadId);
    // An empty saved deck falls back to the profile's cards.
    cardIds = saved.empty() ? squadProfile->cardIds : std::move(saved);
}

std::vector<ResolvedCard> Player::GetCards() const {
    const bool allUpgraded = RunState::Has(RunState::Modifier::AllCardsUpgraded);
    // Static, so the reference below has a lasting empty list to bind to.
    static const std::vector<CardDataPtr> kNoCards;
    const auto& cardList = GameInstance::Instance ? GameInstance::Instance->CardDataList : kNoCards;
    return ResolveCardEntries(cardIds, cardList, allUpgraded);
}

void Player::AddCards(const std::string& cardId) {
    // An id already in the deck is not added again.
    if (std::find(cardIds.begin(), cardIds.end(), cardId) == cardIds.end())
        cardIds.push_back(cardId);
}

void Player::RemoveCards(const std::string& cardId) {
    auto it = std::find(cardIds.begin(), cardIds.end(), cardId);
    if (it != cardIds.end()) cardIds.erase(it);
}
