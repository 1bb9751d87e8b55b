/*
 * Turns one card record into what its face shows. RuleOf copies the five dice fields of a slot, in
 * base or upgraded form, into a SlotRule, and Accepts and SlotText each switch on that rule's dice
 * type, so a new dice type needs a case in both. The names and descriptions are looked up as
 * localisation terms built from the record. Nothing is stored between calls.
 */
#include "core/card_face.h"

#include "core/localization_helper.h"

using DiceType = CardData::DiceType;

CardFace::SlotRule CardFace::RuleOf(const CardData& d, bool upgraded, int slotNumber) {
    if (slotNumber == 1)
        return upgraded ? SlotRule{d.slot1UpgradedDiceType, d.slot1UpgradedMinRange,
                                   d.slot1UpgradedMaxRange, d.slot1UpgradedAddedNumber,
                                   d.slot1UpgradedSingleValue}
                        : SlotRule{d.slot1DiceType, d.slot1MinRange, d.slot1MaxRange,
                                   d.slot1AddedNumber, d.slot1SingleValue};
    if (slotNumber == 2)
        return upgraded ? SlotRule{d.slot2UpgradedDiceType, d.slot2UpgradedMinRange,
                                   d.slot2UpgradedMaxRange, d.slot2UpgradedAddedNumber,
                                   d.slot2UpgradedSingleValue}
                        : SlotRule{d.slot2DiceType, d.slot2MinRange, d.slot2MaxRange,
                                   d.slot2AddedNumber, d.slot2SingleValue};
    // The default rule is Single with the value 0, so Accepts turns down the faces 1 to 6 for a
    // slot number other than 1 or 2.
    return {};
}

bool CardFace::Accepts(const SlotRule& rule, int face) {
    switch (rule.diceType) {
        case DiceType::Single:
            return face == rule.singleValue;
        case DiceType::Even:
            return face % 2 == 0;
        case DiceType::Odd:
            return face % 2 != 0;
        case DiceType::Ranges:
            return rule.minRange <= face && face <= rule.maxRange;
        case DiceType::All:
        case DiceType::Added:
            // addedNumber is not looked at here. Whether the sum can be filled at all is for the
            // caller to test, as the content check does.
            return true;
    }
    // Reached when diceType holds a number outside the enumerators; such a slot takes no die.
    return false;
}

std::string CardFace::SlotText(const SlotRule& rule, std::string_view unknown) {
    switch (rule.diceType) {
        case DiceType::Single:
            return std::to_string(rule.singleValue);
        case DiceType::Even:
            return LocalizationHelper::GetLocalizedText("slot_even");
        case DiceType::Odd:
            return LocalizationHelper::GetLocalizedText("slot_odd");
        case DiceType::Ranges:
            // A range of 2 to 4 reads "2-4", and an added number of 12 below reads "12*".
            return std::to_string(rule.minRange) + "-" + std::to_string(rule.maxRange);
        case DiceType::All:
            return LocalizationHelper::GetLocalizedText("slot_all");
        case DiceType::Added:
            return std::to_string(rule.addedNumber) + "*";
    }
    return std::string(unknown);
}

int CardFace::ColorIndex(const CardData& d) {
    // Rarity is tested before type, so an Epic Attack card gets 4 (purple) and not 0 (red).
    if (d.cardRarity == CardData::CardRarity::Rare) return kColorYellow;
    if (d.cardRarity == CardData::CardRarity::Epic) return kColorPurple;
    switch (d.cardType) {
        case CardData::CardType::Attack:
            return kColorRed;
        case CardData::CardType::Defence:
            return kColorBlue;
        case CardData::CardType::Skill:
            return kColorGreen;
    }
    return kColorRed;
}

int CardFace::Energy(const CardData& d, bool upgraded) {
    return upgraded ? d.energyCountUpgraded : d.energyCount;
}

std::string CardFace::Title(const CardData& d, bool upgraded) {
    return LocalizationHelper::GetLocalizedText(d.cardId + "_name") + (upgraded ? "+" : "");
}

std::string CardFace::Description(const CardData& d, bool upgraded, const std::string& x) {
    const std::string term = d.cardDescription + (upgraded ? "_upgraded" : "");
    return LocalizationHelper::GetLocalizedText(term, LocalizedValue(x));
}
