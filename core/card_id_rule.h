#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/card_data.h"

// A deck, spare-card or starting-deck entry is a cardId, or a cardId followed by
// this suffix for an upgraded card.
inline constexpr std::string_view kUpgradedSuffix = "_upgraded";

// The cardId an entry names: the entry itself, or, when it ends with the
// suffix, the entry with every occurrence of the suffix removed.
std::string BaseCardId(std::string_view entry);

// The first of `cards` whose cardId is exactly `id`; none for an empty id.
CardDataPtr FindCard(std::string_view id, const std::vector<CardDataPtr>& cards);

struct ResolvedCard {
    CardDataPtr card;
    bool upgraded = false;
};

// Turns card entries into cards, in entry order. An entry is upgraded when
// `allCardsUpgraded` is set (the caller reads the run modifier) or it ends with
// the suffix; then every occurrence of the suffix is removed to get the id.
// The card is the first of `sortedCards` with that cardId (exact match; an empty
// id names no card). An entry without a card logs the warning
// "CardData not found for ID: <id>" and is left out.
std::vector<ResolvedCard> ResolveCardEntries(const std::vector<std::string>& entries,
                                             const std::vector<CardDataPtr>& sortedCards,
                                             bool allCardsUpgraded);
