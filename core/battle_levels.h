#pragma once
#include <string_view>
#include <vector>

// Which enemy levels a battle asks for: the rule the battle set-up draws by and
// the content check verifies the enemy records against.

// Maps in a run: the boss of the last one wins the run.
inline constexpr int kMapsPerRun = 3;

// The difficulty, 1 to 10, of a battle of `kind` on map `run` (from 0) after
// `normalBattlesWon` normal victories in the run.
int BattleDifficulty(std::string_view kind, int run, int normalBattlesWon);

// The levels a battle of that difficulty draws its enemies from, in draw order:
// the boss alone, or the leader one level below the battle and the second at it.
std::vector<int> BattleEnemyLevels(std::string_view kind, int difficulty);
