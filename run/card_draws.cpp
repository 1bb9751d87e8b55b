/*
 * Draws cards for the run without putting the same catalogue entry in a result twice. Both draws
 * start from the catalogue minus the spare ids and return everything left, with a warning, when
 * that is too little. Random() then picks card by card from rarity pools that shrink as it goes,
 * while ByRarity() gives every match a random key and takes the lowest. All randomness comes
 * through the DrawSource passed in, so the same values in the same order give the same cards.
 */
#include "run/card_draws.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_set>
#include <utility>

#include "core/enum_names.h"
#include "engine/log.h"

namespace {

using Rarity = CardData::CardRarity;

// The catalogue's records (in its order) whose id is not a spare entry.
std::vector<CardDataPtr> Available(const std::vector<CardDataPtr>& catalogue,
                                   const engine::StringList& spareCards) {
    const std::unordered_set<std::string> excluded(spareCards.begin(), spareCards.end());
    std::vector<CardDataPtr> out;
    for (const auto& card : catalogue)
        if (card && !excluded.contains(card->cardId)) out.push_back(card);
    return out;
}

// A uniform index below `count`, kept inside the list whatever the source gives.
size_t IndexBelow(const DrawSource& rng, size_t count) {
    // Needs a count of at least 1, as the clamp has no valid range otherwise; callers check for an
    // empty list first. With a count of 5, a source that returns 5 yields 4.
    const int i = rng.range(0, static_cast<int>(count));
    return static_cast<size_t>(std::clamp(i, 0, static_cast<int>(count) - 1));
}

CardDataPtr TakeAt(std::vector<CardDataPtr>& pool, size_t index) {
    CardDataPtr card = pool[index];
    // Removing the entry is what keeps it from being drawn again; the rest keep their order.
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
    return card;
}

}  // namespace

std::vector<CardDataPtr> CardDraws::Random(const std::vector<CardDataPtr>& catalogue,
                                           const engine::StringList& spareCards, int num,
                                           const DrawSource& rng) {
    std::vector<CardDataPtr> available = Available(catalogue, spareCards);
    // A shortage returns the cards in catalogue order and uses up no random values.
    if (static_cast<int>(available.size()) < num) {
        engine::Log::Warning("Not enough cards available to pick " + std::to_string(num) +
                             " unique ones.");
        return available;
    }
    // Pools in the order the thresholds test them.
    constexpr std::array<Rarity, 4> kOrder{Rarity::Common, Rarity::Rare, Rarity::Epic,
                                           Rarity::Starter};
    // The limits are cumulative and pair with kOrder by index, so the shares are 0.7, 0.2, 0.05
    // and 0.05. A value of 0.92 fails Common and Rare and lands in Epic.
    constexpr std::array<float, 4> kBelow{0.7f, 0.9f, 0.95f, 1.0f};
    std::array<std::vector<CardDataPtr>, 4> pools;
    for (const auto& card : available)
        for (size_t p = 0; p < kOrder.size(); ++p)
            if (card->cardRarity == kOrder[p]) pools[p].push_back(card);

    std::vector<CardDataPtr> result;
    while (static_cast<int>(result.size()) < num) {
        const float v = rng.value();
        int chosen = -1;
        // The first non-empty pool whose limit lies above the value wins. With Rare empty, 0.8
        // falls to Epic. With only Common left, 0.8 finds no pool, and neither does a value of
        // exactly 1.
        for (size_t p = 0; p < pools.size() && chosen < 0; ++p)
            if (v < kBelow[p] && !pools[p].empty()) chosen = static_cast<int>(p);
        if (chosen >= 0) {
            auto& pool = pools[static_cast<size_t>(chosen)];
            result.push_back(TakeAt(pool, IndexBelow(rng, pool.size())));
            continue;
        }
        // No pool took the value: draw from everything left, Common first.
        std::vector<std::pair<size_t, size_t>> joined;  // (pool, index in it)
        for (size_t p = 0; p < pools.size(); ++p)
            for (size_t i = 0; i < pools[p].size(); ++i) joined.emplace_back(p, i);
        if (joined.empty()) break;  // cannot happen: there were enough cards
        // The pair leads back to the pool that must lose the card. With pool sizes 2, 0, 1, and 0,
        // joined index 2 is (2, 0), the first Epic card.
        const auto [p, i] = joined[IndexBelow(rng, joined.size())];
        result.push_back(TakeAt(pools[p], i));
    }
    return result;
}

std::vector<CardDataPtr> CardDraws::ByRarity(const std::vector<CardDataPtr>& catalogue,
                                             const engine::StringList& spareCards, int count,
                                             CardData::CardRarity rarity, const DrawSource& rng) {
    std::vector<CardDataPtr> matching;
    for (const auto& card : Available(catalogue, spareCards))
        if (card->cardRarity == rarity) matching.push_back(card);
    if (static_cast<int>(matching.size()) < count) {
        engine::Log::Warning("Not enough " + std::string(EnumName(rarity)) +
                             " cards available. Requested: " + std::to_string(count) +
                             ", available: " + std::to_string(matching.size()) + ".");
        return matching;
    }
    std::vector<std::pair<float, CardDataPtr>> keyed;
    // One value is drawn per matching card, even when count is smaller, so the number of draws
    // depends on the matches and not on the request.
    for (const auto& card : matching) keyed.emplace_back(rng.value(), card);
    // Stable, so cards with equal keys stay in catalogue order and the result follows from the
    // draws alone.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<CardDataPtr> out;
    for (int i = 0; i < count; ++i) out.push_back(keyed[static_cast<size_t>(i)].second);
    return out;
}
