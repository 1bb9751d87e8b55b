/*
 * Resolves deck entries to card records. ResolveCardEntries takes the suffix off with BaseCardId,
 * finds the record with FindCard and keeps the upgraded flag beside it. The result can be shorter
 * than the input, so an index into one does not fit the other.
 */
#include "core/card_id_rule.h"

#include "engine/log.h"

namespace {

// Every non-overlapping occurrence, scanning left to right (no re-scan of the result).
std::string RemoveAll(std::string_view text, std::string_view part) {
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    // `part` must not be empty: find would match at `from` without moving it on, and the loop
    // would not end.
    for (std::size_t at; (at = text.find(part, from)) != std::string_view::npos;) {
        out.append(text.substr(from, at - from));
        from = at + part.size();
    }
    out.append(text.substr(from));
    return out;
}

}  // namespace

std::string BaseCardId(std::string_view entry) {
    // "a_upgraded_upgraded" gives "a", while "a_upgraded_b" stays whole because it does not end
    // with the suffix.
    return entry.ends_with(kUpgradedSuffix) ? RemoveAll(entry, kUpgradedSuffix)
                                            : std::string(entry);
}

CardDataPtr FindCard(std::string_view id, const std::vector<CardDataPtr>& cards) {
    if (id.empty()) return nullptr;
    for (const auto& card : cards)
        if (card && card->cardId == id) return card;
    return nullptr;
}

std::vector<ResolvedCard> ResolveCardEntries(const std::vector<std::string>& entries,
                                             const std::vector<CardDataPtr>& sortedCards,
                                             bool allCardsUpgraded) {
    std::vector<ResolvedCard> out;
    out.reserve(entries.size());
    for (const auto& entry : entries) {
        const bool suffixed = entry.ends_with(kUpgradedSuffix);
        const std::string id = BaseCardId(entry);
        const CardDataPtr found = FindCard(id, sortedCards);
        if (!found) {
            engine::Log::Warning("CardData not found for ID: " + id);
            continue;
        }
        out.push_back({found, allCardsUpgraded || suffixed});
    }
    return out;
}
