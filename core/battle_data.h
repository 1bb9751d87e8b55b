#pragma once
#include <string>

// What the map hands to the battle, and the run's totals carried between battle
// scenes. Static fields only, read and written directly; the totals are loaded
// from and saved to the store by the battle itself.
struct BattleData {
    // Battle kinds.
    static constexpr const char* BATTLE_ELITE = "EliteBattle";
    static constexpr const char* BATTLE_NORMAL = "NormalBattle";
    static constexpr const char* BATTLE_BOSS = "BossBattle";

    // Kind of the battle being entered or fought.
    static std::string currentBattle;
    // A battle was entered from the map (the rewards screen opens only while set).
    static bool battleStarted;
    static int totalDamageDealt;
    static int totalDamageTaken;
    static int diceUsed;
    // Coins the battle under way gave (CopperGears): kept only with its victory.
    static int coinsWon;

    // Puts every field back to its app start state. Nothing in play calls it
    // (the values last as long as the application); tests do, between cases.
    static void Reset();

    BattleData() = delete;
};
