/*
 * Turns a battle's kind, map and earlier wins into a difficulty, and a difficulty into enemy
 * levels.
 */
#include "core/battle_levels.h"

#include <algorithm>

#include "core/battle_data.h"

int BattleDifficulty(std::string_view kind, int run, int normalBattlesWon) {
    if (kind == BattleData::BATTLE_NORMAL) {
        // The first two normal battles of a run ease in, whatever the map.
        if (normalBattlesWon == 0) return 1;
        if (normalBattlesWon == 1) return 2;
        // Maps 0, 1 and 2 give 2, 3 and 4.
        return std::clamp(run + 2, 1, 4);
    }
    if (kind == BattleData::BATTLE_ELITE) return std::clamp(run + 5, 5, 7);
    if (kind == BattleData::BATTLE_BOSS) return std::clamp(run + 8, 8, 10);
    // An unknown kind gets the easiest difficulty.
    return 1;
}

std::vector<int> BattleEnemyLevels(std::string_view kind, int difficulty) {
    if (kind == BattleData::BATTLE_BOSS) return {difficulty};
    // Difficulty 4 gives levels 3 and 4; difficulty 1 gives 1 twice.
    return {std::clamp(difficulty - 1, 1, 9), std::clamp(difficulty, 1, 10)};
}
