#pragma once
#include <vector>

#include "core/card_data.h"
#include "engine/save_store.h"
#include "run/draw_source.h"

// The run's two card draws, offered by the rewards screen and the shop. Both
// leave out the cards whose id is among the spare cards (the exact text: a
// spare "_upgraded" entry leaves its card in) and never offer a card twice.
struct CardDraws {
    // Up to `num` cards, each from a pool chosen by rarity: Common below 0.7,
    // Rare below 0.9, Epic below 0.95, Starter below 1; an empty pool passes
    // on its share, and a value no pool takes draws from all that are left.
    static std::vector<CardDataPtr> Random(const std::vector<CardDataPtr>& catalogue,
                                           const engine::StringList& spareCards, int num,
                                           const DrawSource& rng);
    // Up to `count` cards of one rarity, in an order drawn at random.
    static std::vector<CardDataPtr> ByRarity(const std::vector<CardDataPtr>& catalogue,
                                             const engine::StringList& spareCards, int count,
                                             CardData::CardRarity rarity, const DrawSource& rng);

    CardDraws() = delete;
};
