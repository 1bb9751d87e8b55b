/*
 * Checks loaded save values against limits taken from constants, the squad member or the card
 * catalogue. A number goes through a lookup from key to range, a health through its member's
 * maximum, and a card list through the catalogue and then the deck's capacity. What fits comes
 * back without touching the store; a repair is logged, written through the default store and
 * returned. The list check also relies on the game instance, and lets lists through while no
 * catalogue is loaded.
 */
#include "core/run_state_checks.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "core/battle_levels.h"
#include "core/card_id_rule.h"
#include "core/const_keys.h"
#include "core/game_instance.h"
#include "core/record_rules.h"
#include "core/run_state.h"
#include "core/save_keys.h"
#include "core/store_achievements.h"
#include "engine/log.h"

namespace RunStateChecks {
namespace {

engine::SaveStore& Store() {
    return engine::SaveStore::Default();
}

// Both ends are inclusive.
struct Range {
    int lo, hi;
};

// The difficulty table's levels of a squad.
constexpr int kSquadLevels = static_cast<int>(std::tuple_size_v<engine::BoolTable3x3::value_type>);

// Counts of things had or done: never below zero.
constexpr const char* kCountKeys[] = {
    ConstKeys::COINS,
    ConstKeys::TOTAL_COINS,
    ConstKeys::SMITH_KEY,
    ConstKeys::UNLOCK_KEY,
    ConstKeys::BATTLE_NORMAL_FINISHED,
    ConstKeys::BATTLE_ELITE_FINISHED,
    ConstKeys::BATTLE_BOSS_FINISHED,
    ConstKeys::BATTLE_DATA_DAMAGE_DEALT,
    ConstKeys::BATTLE_DATA_DAMAGE_RECEIVED,
    ConstKeys::BATTLE_DATA_DICE_USED,
    ConstKeys::BATTLE_DATA_ENEMIES_KILLED,
    ConstKeys::RUN_ONE_COUNT,
    ConstKeys::RUN_TWO_COUNT,
    ConstKeys::RUN_THREE_COUNT,
    ConstKeys::RUN_FOUR_COUNT,
    ConstKeys::RUN_FIVE_COUNT,
    ConstKeys::RUN_SIX_COUNT,
    StoreAchievements::ACH_ELITE_SLAYER,
    StoreAchievements::ACH_ROGUE_LEGEND,
};

// No range means the key has no rule, and CheckedInt then returns its value as it is.
std::optional<Range> RangeOf(std::string_view key) {
    // Read only while a run is under way: past the last map the run is over.
    if (key == ConstKeys::CURRENT_RUN) return Range{0, kMapsPerRun - 1};
    if (key == ConstKeys::CURRENT_SQUAD) return Range{0, record_rules::kSquadGroups - 1};
    if (key == ConstKeys::CURRENT_SQUAD_LEVEL) return Range{0, kSquadLevels - 1};
    // A number of slots, not an index, so the upper end is the full count without the -1 used
    // above.
    if (key == ConstKeys::DEFAULT_UNLOCKED_SLOT)
        return Range{0, record_rules::kCardSlotsPerMember};
    // `key` is a string_view, so == compares the text and not the pointers. INT_MAX stands for no
    // upper limit.
    for (const char* count : kCountKeys)
        if (key == count) return Range{0, INT_MAX};
    return std::nullopt;
}

std::string Listed(const engine::StringList& cards) {
    std::string out;
    for (const auto& c : cards) out += (out.empty() ? "" : ", ") + c;
    return "[" + out + "]";
}

// The pointer belongs to the game instance's squad list. It is null without an instance or a
// matching member.
const SquadProfile* MemberOf(std::string_view squadId) {
    if (!GameInstance::Instance) return nullptr;
    for (const auto& m : GameInstance::Instance->SquadDataList)
        if (m && m->squadId == squadId) return m.get();
    return nullptr;
}

// Reads the instance without a test, so the caller must make sure it exists first.
bool KnownCard(const std::string& entry) {
    return FindCard(BaseCardId(entry), GameInstance::Instance->CardDataList) != nullptr;
}

// The slots a deck may fill: the open ones, and the locked ones the starting
// deck reaches (a level may lock a slot its starting card sits in).
int DeckCapacity(const SquadProfile& member) {
    // Counts slots instead of finding the last open one. Without a lock recorded for a slot, it is
    // open below OpenSlots(): with 2 open slots, a starting deck of 3 cards still brings slot 2
    // in, while one of 1 card leaves it out.
    int capacity = 0;
    for (int i = 0; i < record_rules::kCardSlotsPerMember; ++i) {
        const bool locked =
            RunState::SlotLocked(member.squadId, i).value_or(!(i < RunState::OpenSlots()));
        if (!locked || i < static_cast<int>(member.cardIds.size())) ++capacity;
    }
    return capacity;
}

}  // namespace

// A saved level of 7 where the table has 3 becomes 2, and -5 coins become 0.
int CheckedInt(std::string_view key, int value) {
    const std::optional<Range> range = RangeOf(key);
    if (!range || (value >= range->lo && value <= range->hi)) return value;
    const int repaired = std::clamp(value, range->lo, range->hi);
    engine::Log::Warning("Save key " + std::string(key) + " holds " + std::to_string(value) +
                         ", outside " + std::to_string(range->lo) + ".." +
                         (range->hi == INT_MAX ? std::string() : std::to_string(range->hi)) +
                         "; repaired to " + std::to_string(repaired));
    Store().Save(key, repaired);
    return repaired;
}

int CheckedHealth(const SquadProfile& member, int saved) {
    constexpr int kFull = -1;
    const int max = member.health;
    // Leaving here also keeps clamp from getting a lower bound above its upper one, which is
    // undefined.
    if (max < 1) return 0;  // a record without health: the content check's to report
    // Tested before the range: -1 lies outside 1..max and would otherwise be repaired to 1.
    if (saved == kFull) return max;
    if (saved >= 1 && saved <= max) return saved;
    const int repaired = std::clamp(saved, 1, max);
    const std::string key = SquadHealthKey(member.squadId);
    engine::Log::Warning("Save key " + key + " holds " + std::to_string(saved) + ", outside 1.." +
                         std::to_string(max) + "; repaired to " + std::to_string(repaired));
    Store().Save(key, repaired);
    return repaired;
}

// Any list name other than the spare cards' is taken as a squadId, and a name that fits no member
// passes unchecked.
engine::StringList CheckedCardList(std::string_view listName, engine::StringList cards) {
    const bool spares = listName == ConstKeys::INVENTORY;
    const SquadProfile* member = spares ? nullptr : MemberOf(listName);
    if (!spares && !member) return cards;
    // With an empty catalogue every card would look unknown and the whole list would be dropped.
    if (!GameInstance::Instance || GameInstance::Instance->CardDataList.empty()) return cards;

    // Copied for the warning, since the loop below moves the strings out of `cards`.
    const engine::StringList original = cards;
    engine::StringList kept, unknown, moved;
    for (auto& c : cards) (KnownCard(c) ? kept : unknown).push_back(std::move(c));
    if (member) {
        const auto capacity = static_cast<size_t>(DeckCapacity(*member));
        // Takes cards off the end and puts each at the front of `moved`, so their order holds: a,
        // b, c, d with capacity 2 keeps a, b and moves c, d.
        while (kept.size() > capacity) {
            moved.insert(moved.begin(), std::move(kept.back()));
            kept.pop_back();
        }
    }
    if (unknown.empty() && moved.empty()) return kept;

    std::string repair;
    if (!unknown.empty()) repair = "dropped the unknown " + Listed(unknown);
    if (!moved.empty())
        repair += (repair.empty() ? "" : " and ") + std::string("moved ") + Listed(moved) +
                  " past its open slots to the spare cards";
    engine::Log::Warning("Save key " + std::string(listName) + " holds " + Listed(original) +
                         "; " + repair);
    // Opened before the first save and held until the return, so the shortened deck and the longer
    // spare list belong to one transaction. A deck saved without the other would lose the moved
    // cards.
    RunState::Transaction tx;
    Store().Save(listName, kept);
    if (!moved.empty()) {
        engine::StringList spareCards = Store().LoadStringList(ConstKeys::INVENTORY);
        spareCards.insert(spareCards.end(), moved.begin(), moved.end());
        Store().Save(ConstKeys::INVENTORY, spareCards);
    }
    return kept;
}

}  // namespace RunStateChecks
