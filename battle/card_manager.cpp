/*
 * Fills the three card rows from the squad's decks and slides them between the centre and their
 * homes. Init has to come first, because later moves read the homes it records. BuildRow enters a
 * new card in cardsInPlay, in the member's own list and, for row 0, in currentCards. Moves run as
 * coroutines started by MoveRow, so the public calls return before the rows arrive.
 */
#include "battle/card_manager.h"

#include <algorithm>

#include "battle/card.h"
#include "battle/player.h"
#include "core/card_data.h"
#include "core/run_state.h"
#include "core/store_achievements.h"
#include "engine/time.h"
#include "engine/transform.h"

// Null stands for an index out of range as well as for an unset row, so callers need a single
// test.
HorizontalLayoutManager* CardManager::Row(int index) const {
    if (index < 0 || index >= static_cast<int>(cardLayouts.size())) return nullptr;
    return cardLayouts[static_cast<size_t>(index)].Get();
}

void CardManager::Init(Player* squadA, Player* squadB, Player* squadC) {
    // Homes are read before row 0 is centred below; in the other order its home would be the
    // centre.
    for (int i = 0; i < 3; ++i)
        if (HorizontalLayoutManager* row = Row(i))
            originalPositions[static_cast<size_t>(i)] = row->transform().localPosition();

    BuildRow(0, squadA);
    BuildRow(1, squadB);
    BuildRow(2, squadC);

    if (HorizontalLayoutManager* row = Row(0)) row->transform().SetLocalPosition(centerPosition);

    // Only the first member's cards count against the clean sweep.
    const bool allCommon = std::all_of(currentCards.begin(), currentCards.end(), [](const auto& c) {
        // Empty entries pass, and an empty row passes as a whole, so neither clears the
        // achievement.
        return !c || !c->cardData || c->cardData->cardRarity == CardData::CardRarity::Common;
    });
    if (!allCommon) RunState::SetAchievementPending(StoreAchievements::ACH_CLEAN_SWEEP, false);
}

void CardManager::BuildRow(int index, Player* member) {
    if (!member) return;
    HorizontalLayoutManager* row = Row(index);
    const std::vector<ResolvedCard> deck = member->GetCards();
    if (row && cardObj) {
        for (const ResolvedCard& entry : deck) {
            Card* card = row->AddObject(cardObj).GetComponent<Card>();
            if (!card) continue;
            card->cardData = entry.card;
            card->isUpgraded = entry.upgraded;
            cardsInPlay.emplace_back(card);
            member->cards.emplace_back(card);
            if (index == 0) currentCards.emplace_back(card);
        }
    }
    // Counts the deck, not the cards made, so it holds even without a row or template.
    if (deck.size() > 1)
        RunState::SetAchievementPending(StoreAchievements::ACH_MASTER_STRATEGIST, false);
}

void CardManager::MoveCardsToCenter(int leaderIndex) {
    // An index outside 0..2 matches no row and sends all three home.
    for (int i = 0; i < 3; ++i)
        MoveRow(i, i == leaderIndex ? centerPosition : originalPositions[static_cast<size_t>(i)]);
}

void CardManager::Swap(int leaderIndex, int swapIndex) {
    MoveRow(leaderIndex, centerPosition);
    // MoveRow checks its own index, but originalPositions is read before that call, so swapIndex
    // is tested here.
    if (swapIndex >= 0 && swapIndex < 3)
        MoveRow(swapIndex, originalPositions[static_cast<size_t>(swapIndex)]);
}

void CardManager::ResetCardsToOriginalPositions() {
    for (int i = 0; i < 3; ++i) MoveRow(i, originalPositions[static_cast<size_t>(i)]);
    ResetAllCards();
}

void CardManager::ResetAllCards() {
    // A copy: restoring a card must not trip over a list that changes meanwhile.
    const std::vector<engine::Ref<Card>> cards = cardsInPlay;
    for (const auto& card : cards) {
        if (!card) continue;
        card->RestoreEnergy();
        card->ResetSlots();
    }
}

void CardManager::MoveRow(int index, engine::Vec3 destination) {
    HorizontalLayoutManager* row = Row(index);
    if (!row || !isActiveAndEnabled()) return;
    StartRoutine(MoveRowRoutine(&row->gameObject(), destination, timeToMove));
}

engine::Routine CardManager::MoveRowRoutine(engine::Ref<engine::GameObject> row,
                                            engine::Vec3 destination, float duration) {
    const engine::Vec3 start = row->transform().localPosition();
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        // The cap stops a long frame from overshooting: 0.6 s elapsed of 0.5 s gives 1, not 1.2.
        const float t = std::min(elapsed / duration, 1.0f);
        row->transform().SetLocalPosition(start + (destination - start) * t);
        co_await engine::NextFrame();
        // The row may have been destroyed during the wait, so it is tested again before it is
        // touched.
        if (!row) co_return;
    }
    // With a duration of 0 the loop, and its division, is skipped and the row lands here at once.
    row->transform().SetLocalPosition(destination);
}
