#pragma once
#include <array>
#include <string_view>
#include <vector>

// The values the game can play with, field by field, for the content check.
// Kept beside the record definitions so a new field gets its bounds where it
// is declared. Bounds are inclusive and leave room for modded content, but no
// sum or product the game forms with them can overflow.

namespace record_rules {

// A member's card slots: a starting deck fills at most these.
inline constexpr int kCardSlotsPerMember = 3;
// The selection offers three squads of three members.
inline constexpr int kSquadSize = 3;
inline constexpr int kSquadGroups = 3;
// Members of one squad share the part of their squadId before this.
inline constexpr char kSquadGroupSeparator = '_';
// The faces of a die.
inline constexpr int kMinFace = 1, kMaxFace = 6;
// The dice slot field groups of a card, and whether each belongs to the
// upgraded form. Slot 2 only counts on cards with two slots.
inline constexpr std::array<std::string_view, 4> kSlotPrefixes = {"slot1", "slot2",
                                                                  "slot1Upgraded", "slot2Upgraded"};

enum class Bound {
    Value,   // the number itself
    Length,  // the number of entries of a list
};

struct FieldRule {
    std::string_view label;  // the record kind
    // A field of the record; "list[].field" stands for the field of every element.
    std::string_view path;
    int min;
    int max;
    Bound bound = Bound::Value;
    std::string_view why = {};  // said with the finding when the bounds are not obvious
};

// Checked where the field is given; a missing field keeps its default.
// FieldRules() adds the dice slot fields below.
inline constexpr FieldRule kFieldRules[] = {
    {"card", "energyCount", 1, 9},
    {"card", "energyCountUpgraded", 1, 9},
    {"card", "effectAmount", 0, 99},
    {"enhancer", "count", 0, 99},
    {"squad", "health", 1, 999},
    {"squad", "cardIds", 1, kCardSlotsPerMember, Bound::Length, "a member's card slots"},
    {"enemy", "health", 1, 999},
    {"enemy", "level", 1, 10},
    {"enemy", "minAttack", 0, 99},
    {"enemy", "maxAttack", 1, 99, Bound::Value, "an enemy that never hits makes a battle endless"},
    {"enemy", "minBlock", 0, 99},
    {"enemy", "maxBlock", 0, 99},
    {"enemy", "skillEntries", 0, 8, Bound::Length},
    {"enemy", "skillEntries[].minSkillValue", 0, 99},
    {"enemy", "skillEntries[].maxSkillValue", 0, 99},
    {"event", "choices[].outcome.health", -99, 99},
    {"event", "choices[].outcome.coins", -999, 999},
    {"event", "choices[].outcome.enhancer", 0, 1, Bound::Value, "one enhancer or none"},
    {"event", "choices[].outcome.smith", 0, 1, Bound::Value, "one smith token or none"},
    {"event", "choices[].outcome.eliteBattle", -1, 1, Bound::Value,
     "-1 avoids an elite battle, 1 starts one"},
};

// The fields of every dice slot: "slot1" + "MinRange" and so on.
struct SlotFieldRule {
    std::string_view field;
    int min;
    int max;
};
inline constexpr SlotFieldRule kSlotFieldRules[] = {
    {"MinRange", kMinFace, kMaxFace},
    {"MaxRange", kMinFace, kMaxFace},
    {"SingleValue", kMinFace, kMaxFace},
    {"AddedNumber", 1, 99},  // the sum the dice count down
};

// kFieldRules, then kSlotFieldRules for each of kSlotPrefixes.
const std::vector<FieldRule>& FieldRules();

// Pairs of fields where the first may not exceed the second; `list` names the
// list whose elements hold them (empty: the record itself). A missing field
// counts with its default.
struct FieldOrder {
    std::string_view label;
    std::string_view list;
    std::string_view low;
    std::string_view high;
    int lowDefault;
    int highDefault;
};

inline constexpr FieldOrder kFieldOrders[] = {
    {"card", "", "slot1MinRange", "slot1MaxRange", 1, 6},
    {"card", "", "slot2MinRange", "slot2MaxRange", 1, 6},
    {"card", "", "slot1UpgradedMinRange", "slot1UpgradedMaxRange", 1, 6},
    {"card", "", "slot2UpgradedMinRange", "slot2UpgradedMaxRange", 1, 6},
    {"enemy", "", "minAttack", "maxAttack", 0, 0},
    {"enemy", "", "minBlock", "maxBlock", 0, 0},
    {"enemy", "skillEntries", "minSkillValue", "maxSkillValue", 0, 0},
};

}  // namespace record_rules
