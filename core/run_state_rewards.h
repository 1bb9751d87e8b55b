#pragma once
#include <optional>
#include <string>

#include "engine/save_store.h"

// What a won battle still owes the squad, kept in the store from the
// victory's own commit until every part is taken or skipped, so a closed app
// reopens the same rewards and never pays one twice.
namespace RunState {

struct OwedRewards {
    std::string battleKind;
    // The cards and the coin amount are drawn once, at the first showing.
    bool drawn = false;
    engine::StringList cards;
    int rerolls = 0;
    bool cardsPending = true;
    int coins = 0;
    bool coinsPending = true;
    bool key = false;
    bool smith = false;
    // Health per member still to give (a boss's), 0 when none.
    int health = 0;

    // Every part taken or skipped.
    bool Done() const { return !cardsPending && !coinsPending && !key && !smith && health <= 0; }
    // What a victory of `battleKind` owes: coins always; a key and a smith token
    // (unless the run forbids it) after elite and boss battles; a boss's health.
    static OwedRewards ForVictory(const std::string& battleKind, bool cannotUnlockSmith,
                                  int bossHealth);
};

std::optional<OwedRewards> PendingRewards();
// Saves what is still owed; a record with nothing left is deleted instead.
void SavePendingRewards(const OwedRewards& owed);
void ClearPendingRewards();

}  // namespace RunState
