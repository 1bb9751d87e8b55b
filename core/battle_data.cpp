/*
 * Defines the shared battle fields with their starting values.
 */
#include "core/battle_data.h"

std::string BattleData::currentBattle = BattleData::BATTLE_NORMAL;
bool BattleData::battleStarted = false;
int BattleData::totalDamageDealt = 0;
int BattleData::totalDamageTaken = 0;
int BattleData::diceUsed = 0;
int BattleData::coinsWon = 0;

// Repeats the initial values above, so a changed default must be changed in both places.
void BattleData::Reset() {
    currentBattle = BATTLE_NORMAL;
    battleStarted = false;
    totalDamageDealt = 0;
    totalDamageTaken = 0;
    diceUsed = 0;
    coinsWon = 0;
}
