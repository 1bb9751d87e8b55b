#pragma once
#include "core/card_data.h"

namespace testing_support {

// How a card's type and rarity choose its colour index and type icon, for
// every view that draws a card (the battle card, the card view).
struct CardFaceCase {
    CardData::CardType type;
    CardData::CardRarity rarity;
    int index;  // colour index: 0 red, 1 blue, 2 green, 3 yellow (Rare), 4 purple (Epic)
    const char* icon;
};

inline constexpr CardFaceCase kCardFaceCases[] = {
    {CardData::CardType::Attack, CardData::CardRarity::Starter, 0, "card_type_attack"},
    {CardData::CardType::Attack, CardData::CardRarity::Common, 0, "card_type_attack"},
    {CardData::CardType::Defence, CardData::CardRarity::Common, 1, "card_type_defence"},
    {CardData::CardType::Defence, CardData::CardRarity::Starter, 1, "card_type_defence"},
    {CardData::CardType::Skill, CardData::CardRarity::Starter, 2, "card_type_skill"},
    {CardData::CardType::Attack, CardData::CardRarity::Rare, 3, "card_type_attack"},
    {CardData::CardType::Defence, CardData::CardRarity::Rare, 3, "card_type_defence"},
    {CardData::CardType::Skill, CardData::CardRarity::Rare, 3, "card_type_skill"},
    {CardData::CardType::Defence, CardData::CardRarity::Epic, 4, "card_type_defence"},
    {CardData::CardType::Skill, CardData::CardRarity::Epic, 4, "card_type_skill"},
};

}  // namespace testing_support
