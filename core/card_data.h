/*
 * Holds a card's record as plain fields with defaults, together with the name tables for its
 * enums. Loaded cards are passed around as shared pointers to const, so holders can read a card
 * but not change it through them.
 */
#pragma once
#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/card_ref.h"
#include "core/enum_names.h"

// One card (label "card"). Read-only once loaded.
// Texts are empty when unset; `cardId` is the catalogue's sort key and what decks store.
struct CardData {
    // The name tables below list their texts in the order of these numbers, Skill = 2 being the
    // third. A new value needs its name at the same position.
    enum class CardType { Attack = 0, Defence = 1, Skill = 2 };
    enum class CardRarity { Starter = 0, Common = 1, Rare = 2, Epic = 3 };
    // The rule of a dice slot.
    enum class DiceType { Single = 0, Even = 1, Odd = 2, Ranges = 3, All = 4, Added = 5 };

    std::string name;  // the record's object name

    CardType cardType = CardType::Attack;
    CardRef cardRef = CardRef::Card1;
    CardRarity cardRarity = CardRarity::Starter;
    std::string cardId;
    std::string cardName;
    std::string cardDescription;  // text term; the upgraded one appends "_upgraded"
    int energyCount = 0;          // plays per turn
    int energyCountUpgraded = 0;
    int effectAmount = 0;
    bool hasTwoSlots = false;

    DiceType slot1DiceType = DiceType::Single;
    int slot1MinRange = 1;
    int slot1MaxRange = 6;
    int slot1AddedNumber = 0;
    int slot1SingleValue = 0;

    DiceType slot2DiceType = DiceType::Single;
    int slot2MinRange = 1;
    int slot2MaxRange = 6;
    int slot2AddedNumber = 0;
    int slot2SingleValue = 0;

    // A complete rule of its own, not a difference from the base slot: fields left unset keep
    // these defaults and take nothing from slot1DiceType and its companions.
    DiceType slot1UpgradedDiceType = DiceType::Single;
    int slot1UpgradedMinRange = 1;
    int slot1UpgradedMaxRange = 6;
    int slot1UpgradedAddedNumber = 0;
    int slot1UpgradedSingleValue = 0;

    DiceType slot2UpgradedDiceType = DiceType::Single;
    int slot2UpgradedMinRange = 1;
    int slot2UpgradedMaxRange = 6;
    int slot2UpgradedAddedNumber = 0;
    int slot2UpgradedSingleValue = 0;
};

using CardDataPtr = std::shared_ptr<const CardData>;

template <>
struct EnumNames<CardData::CardType> {
    static std::span<const std::string_view> Get() {
        // Static, so the returned span stays valid after the call.
        static constexpr std::array<std::string_view, 3> k{"Attack", "Defence", "Skill"};
        return k;
    }
};

template <>
struct EnumNames<CardData::CardRarity> {
    static std::span<const std::string_view> Get() {
        static constexpr std::array<std::string_view, 4> k{"Starter", "Common", "Rare", "Epic"};
        return k;
    }
};

template <>
struct EnumNames<CardData::DiceType> {
    static std::span<const std::string_view> Get() {
        // The size must follow the list: too many names don't compile, but too few leave empty
        // ones at the end.
        static constexpr std::array<std::string_view, 6> k{"Single", "Even", "Odd",
                                                           "Ranges", "All",  "Added"};
        return k;
    }
};
