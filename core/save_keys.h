#pragma once
#include <array>
#include <string>
#include <string_view>

#include "core/const_keys.h"
#include "core/store_achievements.h"

// The save store's vocabulary: every fixed key with the type of its value, the
// default its readers name and how long it lives. core/run_state reads and
// writes the keys with these defaults, and New Game deletes the run's keys.

enum class SaveValueType {
    Int,
    Flag,
    Float,
    Double,
    Text,
    TextList,
    EnhancerList,  // list of EnhancerData::EnhancerItem
    FlagTable3x3,
    MapRecord,  // the saved map record
    Record,     // another structured record (JSON)
};

// Run keys are deleted by New Game; kept keys outlive it.
enum class SaveKeyLifetime { Run, Kept };

struct SaveKeyInfo {
    const char* key;
    SaveValueType type;
    // The default its readers load with, as JSON text ("0", "false", "[]" ...);
    // nullptr when every read is preceded by a test of the key or by a write.
    const char* readDefault;
    SaveKeyLifetime lifetime;
};

// The fixed keys, grouped as: run progress and hand-over, run statistics,
// economy and items, run modifiers, kept settings and unlocks, achievement flags.
// A squad member's own keys are composed (below), not listed.
inline constexpr std::array<SaveKeyInfo, 55> kSaveKeys = {{
    // Run progress and battle hand-over.
    {ConstKeys::RUN_STARTED, SaveValueType::Flag, "false", SaveKeyLifetime::Kept},
    {ConstKeys::CURRENT_RUN, SaveValueType::Int, "0", SaveKeyLifetime::Run},
    {ConstKeys::MAP_SAVE_DATA, SaveValueType::MapRecord, nullptr, SaveKeyLifetime::Run},
    {ConstKeys::CURRENT_BATTLE_STATUS, SaveValueType::Flag, "false", SaveKeyLifetime::Kept},
    {ConstKeys::CURRENT_BATTLE_ENEMIES, SaveValueType::TextList, nullptr, SaveKeyLifetime::Run},
    {ConstKeys::EVENT_ELITE_BATTLE, SaveValueType::Flag, "false", SaveKeyLifetime::Run},
    // Tested first: none means nothing owed, nothing left open.
    {ConstKeys::PENDING_REWARDS, SaveValueType::Record, nullptr, SaveKeyLifetime::Run},
    {ConstKeys::UNFINISHED_VISIT, SaveValueType::Record, nullptr, SaveKeyLifetime::Run},
    {ConstKeys::USED_ENEMIES, SaveValueType::TextList, "[]", SaveKeyLifetime::Run},
    {ConstKeys::BATTLE_NORMAL_FINISHED, SaveValueType::Int, "0", SaveKeyLifetime::Run},
    {ConstKeys::BATTLE_ELITE_FINISHED, SaveValueType::Int, "0", SaveKeyLifetime::Run},
    {ConstKeys::BATTLE_BOSS_FINISHED, SaveValueType::Int, "0", SaveKeyLifetime::Run},

    // Run statistics.
    {ConstKeys::BATTLE_DATA_DAMAGE_DEALT, SaveValueType::Int, "0", SaveKeyLifetime::Run},
    {ConstKeys::BATTLE_DATA_DAMAGE_RECEIVED, SaveValueType::Int, "0", SaveKeyLifetime::Run},
    {ConstKeys::BATTLE_DATA_DICE_USED, SaveValueType::Int, "0", SaveKeyLifetime::Run},
    {ConstKeys::BATTLE_DATA_ENEMIES_KILLED, SaveValueType::Int, "0", SaveKeyLifetime::Run},
    {ConstKeys::BATTLE_DATA_COINS_COLLECTED, SaveValueType::Int, "0", SaveKeyLifetime::Run},
    {ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED, SaveValueType::EnhancerList, "[]",
     SaveKeyLifetime::Run},
    // Hours, minutes and seconds of play, two digits each, joined by colons;
    // always written just before it is read.
    {ConstKeys::BATTLE_DATA_TIME, SaveValueType::Text, nullptr, SaveKeyLifetime::Run},
    {ConstKeys::RUN_ONE_COUNT, SaveValueType::Int, "0", SaveKeyLifetime::Run},
    {ConstKeys::RUN_TWO_COUNT, SaveValueType::Int, "0", SaveKeyLifetime::Run},
    {ConstKeys::RUN_THREE_COUNT, SaveValueType::Int, "0", SaveKeyLifetime::Run},
    {ConstKeys::RUN_FOUR_COUNT, SaveValueType::Int, "0", SaveKeyLifetime::Run},
    {ConstKeys::RUN_FIVE_COUNT, SaveValueType::Int, "0", SaveKeyLifetime::Run},
    {ConstKeys::RUN_SIX_COUNT, SaveValueType::Int, "0", SaveKeyLifetime::Run},

    // Economy, items and decks.
    {ConstKeys::COINS, SaveValueType::Int, "0", SaveKeyLifetime::Run},
    {ConstKeys::TOTAL_COINS, SaveValueType::Int, "0", SaveKeyLifetime::Kept},
    {ConstKeys::SMITH_KEY, SaveValueType::Int, "0", SaveKeyLifetime::Run},
    {ConstKeys::UNLOCK_KEY, SaveValueType::Int, "0", SaveKeyLifetime::Run},
    {ConstKeys::INVENTORY, SaveValueType::TextList, "[]", SaveKeyLifetime::Run},

    // Run modifiers.
    {ConstKeys::DEFAULT_UNLOCKED_SLOT, SaveValueType::Int, "2", SaveKeyLifetime::Run},
    {ConstKeys::CANNOT_UNLOCK_SMITH, SaveValueType::Flag, "false", SaveKeyLifetime::Run},
    {ConstKeys::ALLCARDSUPGRADED, SaveValueType::Flag, "false", SaveKeyLifetime::Run},
    {ConstKeys::STARTWITHPOISON, SaveValueType::Flag, "false", SaveKeyLifetime::Run},
    {ConstKeys::REDUCECOINPERCENTAGE, SaveValueType::Flag, "false", SaveKeyLifetime::Run},
    {ConstKeys::INCREASE_ENEMY_HEALTH, SaveValueType::Flag, "false", SaveKeyLifetime::Run},
    {ConstKeys::LAST_SLOT_LOCKED, SaveValueType::Flag, "false", SaveKeyLifetime::Run},

    // Kept across runs.
    {ConstKeys::CURRENT_SQUAD, SaveValueType::Int, "0", SaveKeyLifetime::Kept},
    {ConstKeys::CURRENT_SQUAD_LEVEL, SaveValueType::Int, "0", SaveKeyLifetime::Kept},
    // [squad group][level], true meaning unlocked. Selection tests for it first
    // (and saves a table with only [0][0] set when missing); the battle outcome
    // reads it with all cells false.
    {ConstKeys::DIFFICULTY_KEY, SaveValueType::FlagTable3x3,
     "[[false,false,false],[false,false,false],[false,false,false]]", SaveKeyLifetime::Kept},
    // The play clock's own key: tested first, a missing key means 0 seconds.
    {"CurrentRunPlaytime", SaveValueType::Double, "0", SaveKeyLifetime::Kept},
    {ConstKeys::HAS_TUTORIAL_SHOWN, SaveValueType::Flag, "false", SaveKeyLifetime::Kept},
    {ConstKeys::COLLECTION_CARDS, SaveValueType::TextList, "[]", SaveKeyLifetime::Kept},
    {ConstKeys::COLLECTION_ENHANCERS, SaveValueType::TextList, "[]", SaveKeyLifetime::Kept},
    {ConstKeys::FULLSCREEN, SaveValueType::Flag, "true", SaveKeyLifetime::Kept},
    {ConstKeys::MUSIC_VOLUME, SaveValueType::Float, "0", SaveKeyLifetime::Kept},
    {ConstKeys::SOUND_VOLUME, SaveValueType::Float, "0", SaveKeyLifetime::Kept},

    // Achievement flags (true while still earnable) and counters.
    {StoreAchievements::ACH_SMOOTH_OPERATOR, SaveValueType::Flag, "true", SaveKeyLifetime::Kept},
    {StoreAchievements::ACH_MASTER_STRATEGIST, SaveValueType::Flag, "true", SaveKeyLifetime::Kept},
    {StoreAchievements::ACH_TACTICAL_TAKEDOWN, SaveValueType::Flag, "true", SaveKeyLifetime::Kept},
    {StoreAchievements::ACH_CLEAN_SWEEP, SaveValueType::Flag, "true", SaveKeyLifetime::Kept},
    // Written, never read.
    {StoreAchievements::ACH_UNTOUCHABLE, SaveValueType::Flag, nullptr, SaveKeyLifetime::Kept},
    {StoreAchievements::ACH_ON_A_ROLL, SaveValueType::Flag, "true", SaveKeyLifetime::Kept},
    {StoreAchievements::ACH_ELITE_SLAYER, SaveValueType::Int, "0", SaveKeyLifetime::Kept},
    {StoreAchievements::ACH_ROGUE_LEGEND, SaveValueType::Int, "0", SaveKeyLifetime::Kept},
}};

// A squad member's deck: the list of card entries saved under its squadId.
std::string SquadDeckKey(std::string_view squadId);
// A squad member's current health: squadId + "Health".
std::string SquadHealthKey(std::string_view squadId);
// Whether deck slot `slot` (0 to 2) of a squad member is locked: squadId + "0" .. "2".
std::string SquadSlotLockKey(std::string_view squadId, int slot);
