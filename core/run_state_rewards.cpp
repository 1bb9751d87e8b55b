/*
 * Works out what a victory owes and keeps it as one JSON record under a single key. A read goes
 * through the shared record reader, which drops a record it cannot parse, and then raises negative
 * counts to 0 and saves the result. A save replaces the whole record, or deletes it once nothing
 * is owed.
 */
#include "core/run_state_rewards.h"

#include <nlohmann/json.hpp>

#include "core/battle_data.h"
#include "core/const_keys.h"
#include "core/run_state_record.h"
#include "engine/log.h"

namespace RunState {

// The card and coin parts keep their defaults: pending, but not yet drawn. With a `bossHealth` of
// 10, a boss owes a key, a smith token if allowed, and 10 health; an elite owes the same with 0
// health, and other kinds neither token nor health.
OwedRewards OwedRewards::ForVictory(const std::string& battleKind, bool cannotUnlockSmith,
                                    int bossHealth) {
    OwedRewards owed;
    owed.battleKind = battleKind;
    const bool boss = battleKind == BattleData::BATTLE_BOSS;
    const bool elite = battleKind == BattleData::BATTLE_ELITE;
    owed.key = boss || elite;
    owed.smith = (boss || elite) && !cannotUnlockSmith;
    owed.health = boss ? bossHealth : 0;
    return owed;
}

namespace {

// A count the record owes below 0 is damage: it would take from the squad.
bool Repaired(const char* field, int& value) {
    if (value >= 0) return false;
    engine::Log::Warning(std::string("Save key ") + ConstKeys::PENDING_REWARDS + " holds " + field +
                         " " + std::to_string(value) + ", outside 0..; repaired to 0");
    value = 0;
    return true;
}

// at() throws on a missing field and get() on a wrong type. ReadRecord catches both, so one bad
// field drops the whole record and no half-filled one is returned.
std::optional<OwedRewards> ReadPendingRewards() {
    return detail::ReadRecord<OwedRewards>(
        ConstKeys::PENDING_REWARDS, "The pending rewards", [](const nlohmann::json& j) {
            OwedRewards o;
            o.battleKind = j.at("battleKind").get<std::string>();
            o.drawn = j.at("drawn").get<bool>();
            o.cards = j.at("cards").get<engine::StringList>();
            o.rerolls = j.at("rerolls").get<int>();
            o.cardsPending = j.at("cardsPending").get<bool>();
            o.coins = j.at("coins").get<int>();
            o.coinsPending = j.at("coinsPending").get<bool>();
            o.key = j.at("key").get<bool>();
            o.smith = j.at("smith").get<bool>();
            o.health = j.at("health").get<int>();
            return o;
        });
}

}  // namespace

std::optional<OwedRewards> PendingRewards() {
    std::optional<OwedRewards> owed = ReadPendingRewards();
    if (!owed) return owed;
    bool repaired = Repaired("coins", owed->coins);
    // The call stands left of || so that it runs even when an earlier field was already repaired;
    // the other way round, short-circuiting would skip it.
    repaired = Repaired("health", owed->health) || repaired;
    repaired = Repaired("rerolls", owed->rerolls) || repaired;
    // This deletes the record if the repaired one has nothing left to give; the caller still
    // receives it, with Done() true.
    if (repaired) SavePendingRewards(*owed);
    return owed;
}

void SavePendingRewards(const OwedRewards& o) {
    if (o.Done()) {
        ClearPendingRewards();
        return;
    }
    // The names must match those ReadPendingRewards asks for, since a field missing there costs
    // the whole record.
    engine::SaveStore::Default().SaveJson(ConstKeys::PENDING_REWARDS,
                                          {{"battleKind", o.battleKind},
                                           {"drawn", o.drawn},
                                           {"cards", o.cards},
                                           {"rerolls", o.rerolls},
                                           {"cardsPending", o.cardsPending},
                                           {"coins", o.coins},
                                           {"coinsPending", o.coinsPending},
                                           {"key", o.key},
                                           {"smith", o.smith},
                                           {"health", o.health}});
}

void ClearPendingRewards() {
    engine::SaveStore::Default().DeleteKey(ConstKeys::PENDING_REWARDS);
}

}  // namespace RunState
