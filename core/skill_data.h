#pragma once
#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/enum_names.h"

// One kind of intent or status (label "skill"). Read-only once loaded.
// Texts are empty when unset; `skillName` is the catalogue's sort key.
struct SkillData {
    // Numbers are stored in records: append only.
    enum class SkillItem {
        Attack = 0,
        Block,
        Grow,
        Poison,
        PersistentBlock,
        Immobile,
        Burn,
        Power,
        Mute,
        Weaken,
        Chill,
        Reflect,
        Heal,
        Summon,
        Curse,
        Frenzy,
        Regenerate,
        Shock,
        Confuse,
        ArmorBreaker,
        Stealth,
        VampireSeal,
        Berserk,
        Disrupt,
        Hex,  // 24
    };
    enum class SkillType { Intent = 0, StatusEffect = 1, Block = 2 };

    std::string name;  // the record's object name; enemy skill entries refer to it

    std::string icon;  // sprite name
    SkillItem skillItem = SkillItem::Attack;
    SkillType skillType = SkillType::Intent;
    std::string skillName;  // text term of the tooltip title
    std::string desc;       // text term of the tooltip description
    std::string fx;         // sound name
};

using SkillDataPtr = std::shared_ptr<const SkillData>;

template <>
struct EnumNames<SkillData::SkillItem> {
    static std::span<const std::string_view> Get() {
        static constexpr std::array<std::string_view, 25> k{
            "Attack",   "Block",       "Grow",    "Poison",  "PersistentBlock",
            "Immobile", "Burn",        "Power",   "Mute",    "Weaken",
            "Chill",    "Reflect",     "Heal",    "Summon",  "Curse",
            "Frenzy",   "Regenerate",  "Shock",   "Confuse", "ArmorBreaker",
            "Stealth",  "VampireSeal", "Berserk", "Disrupt", "Hex"};
        return k;
    }
};

template <>
struct EnumNames<SkillData::SkillType> {
    static std::span<const std::string_view> Get() {
        static constexpr std::array<std::string_view, 3> k{"Intent", "StatusEffect", "Block"};
        return k;
    }
};
