/*
 * Holds the achievement ids as compile-time strings, together with an array for walking through
 * them all. The constants and the array are kept in step by hand, so a new id needs both its own
 * line and a place in the array.
 */
#pragma once
#include <array>

// The achievement ids passed to AchievementHelper::Trigger, each equal to its
// own name. Eight of them double as save keys (flags or counters).
struct StoreAchievements {
    // These are plain char pointers, so == between two of them compares addresses; compare as
    // std::string or std::string_view to match the text.
    static constexpr const char* ACH_FIRST_BLOOD = "ACH_FIRST_BLOOD";
    static constexpr const char* ACH_ON_A_ROLL = "ACH_ON_A_ROLL";
    static constexpr const char* ACH_SMOOTH_OPERATOR = "ACH_SMOOTH_OPERATOR";
    static constexpr const char* ACH_MASTER_STRATEGIST = "ACH_MASTER_STRATEGIST";
    static constexpr const char* ACH_DICE_DEITY = "ACH_DICE_DEITY";
    static constexpr const char* ACH_SMITHS_BLESSING = "ACH_SMITHS_BLESSING";
    static constexpr const char* ACH_SHADOWS_JOURNEY = "ACH_SHADOWS_JOURNEY";
    static constexpr const char* ACH_SILENT_BUT_DEADLY = "ACH_SILENT_BUT_DEADLY";
    static constexpr const char* ACH_STORM_UNLEASHED = "ACH_STORM_UNLEASHED";
    static constexpr const char* ACH_ELITE_SLAYER = "ACH_ELITE_SLAYER";
    static constexpr const char* ACH_TACTICAL_TAKEDOWN = "ACH_TACTICAL_TAKEDOWN";
    static constexpr const char* ACH_UNLUCKY_STREAK = "ACH_UNLUCKY_STREAK";
    static constexpr const char* ACH_FULLY_LOADED = "ACH_FULLY_LOADED";
    static constexpr const char* ACH_CLEAN_SWEEP = "ACH_CLEAN_SWEEP";
    static constexpr const char* ACH_COIN_RUSH = "ACH_COIN_RUSH";
    static constexpr const char* ACH_BIG_SPENDER = "ACH_BIG_SPENDER";
    static constexpr const char* ACH_BOSS_BREAKER = "ACH_BOSS_BREAKER";
    static constexpr const char* ACH_ULTIMATE_COMBO = "ACH_ULTIMATE_COMBO";
    static constexpr const char* ACH_UNTOUCHABLE = "ACH_UNTOUCHABLE";
    // The array below has a fixed size of 20. An id added after this one needs that size raised as
    // well: 21 initialisers for 20 places do not compile, while a size of 21 with 20 initialisers
    // leaves a null pointer at the end.
    static constexpr const char* ACH_ROGUE_LEGEND = "ACH_ROGUE_LEGEND";

    // Every id, in declaration order.
    static constexpr std::array<const char*, 20> kAll = {
        ACH_FIRST_BLOOD,     ACH_ON_A_ROLL,       ACH_SMOOTH_OPERATOR,   ACH_MASTER_STRATEGIST,
        ACH_DICE_DEITY,      ACH_SMITHS_BLESSING, ACH_SHADOWS_JOURNEY,   ACH_SILENT_BUT_DEADLY,
        ACH_STORM_UNLEASHED, ACH_ELITE_SLAYER,    ACH_TACTICAL_TAKEDOWN, ACH_UNLUCKY_STREAK,
        ACH_FULLY_LOADED,    ACH_CLEAN_SWEEP,     ACH_COIN_RUSH,         ACH_BIG_SPENDER,
        ACH_BOSS_BREAKER,    ACH_ULTIMATE_COMBO,  ACH_UNTOUCHABLE,       ACH_ROGUE_LEGEND,
    };
};
