#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace autoplay {

enum class Outcome { Victory, Defeat, Stuck };

struct BattleResult {
    Outcome outcome = Outcome::Stuck;
    int turns = 0;                // End Turn clicks
    long frames = 0;              // from the scene load to the outcome's end
    int dicePlaced = 0;           // drops the game accepted
    unsigned long long seed = 0;  // the generator's seed for this battle
};

struct Totals {
    int battles = 0;
    int victories = 0;
    int defeats = 0;
    int stuck = 0;
    long turns = 0;
    long frames = 0;
};

// One whole run from the title's New Game back to the title.
struct RunResult {
    bool won = false;
    bool stuck = false;  // a battle hit the turn cap or a screen never came
    int squad = 0;       // the squad group and level chosen
    int level = 0;
    int map = 0;         // the map the run ended on, from 0
    std::string lostIn;  // the battle kind of the defeat
    int battles = 0;
    long turns = 0;
    long frames = 0;
    unsigned long long seed = 0;
};

struct RunTotals {
    int runs = 0;
    int victories = 0;
    int defeats = 0;
    int stuck = 0;
    // Defeats by "map N BattleKind" (N from 1).
    std::map<std::string, int> defeatsBy;
    // By squad group at its lowest level: runs and victories.
    std::map<int, std::pair<int, int>> lowestLevel;
    // The first map's battles by kind, and apart those fought holding the
    // turn-1 attack enhancer (a run may start with it).
    struct Battles {
        int played = 0;
        int won = 0;
        long turns = 0;
        long healthLost = 0;  // the squad's, summed over its members
    };
    std::map<std::string, Battles> firstMap;
    int battles = 0;
    long turns = 0;
    long frames = 0;
};

struct AutoplayConfig {
    // Folder of the save store; empty: a temporary folder removed with the player.
    std::filesystem::path saveDir;
    // Battle i (from 0) is seeded with seed + i; a run is repeatable as a whole
    // (the finished counters, and so the enemies' level, carry over).
    unsigned long long seed = 1;
    // BattleData::currentBattle for every battle.
    std::string kind = "NormalBattle";
    // End Turn clicks before a battle counts as stuck.
    int turnCap = 40;
    // Checks the board after every frame; a broken rule becomes a fault.
    bool checkInvariants = false;
    // 0: frames as fast as the machine goes; X > 0: sleeps to run at X times real time.
    double timeScale = 0;
    // The folder holding data/; empty: the one the build found.
    std::filesystem::path dataDir;
    // The run's enhancers (EnhancerData::EnhancerItem values) every battle holds.
    std::vector<int> enhancers;
    // After each run the store is opened a second time and must hold the same.
    bool checkStore = false;
    // A run under way is continued from the title (Continue) instead of given up.
    bool continueRun = false;
    // Each step of a run on stderr.
    bool trace = false;
};

// Plays the real battle scene headless, through the scripted pointer only: each
// die that fits goes onto a free slot of the leader's cards, then End Turn. One
// player owns the engine for its lifetime (one at a time per process); every
// battle opens "Main" fresh on the same save store, squad and run reset.
class RunPlayer;

class Autoplayer {
public:
    explicit Autoplayer(AutoplayConfig config);
    ~Autoplayer();
    Autoplayer(const Autoplayer&) = delete;
    Autoplayer& operator=(const Autoplayer&) = delete;

    // Loads "Main" and plays it until victory, defeat or the turn cap (stuck);
    // a victory is followed until the map is up.
    BattleResult PlayBattle();

    // From the title through New Game, the selection, three maps and the end
    // screen back to the title, through the pointer only, with the run's rules
    // checked after every frame. Run i (from 0) is seeded with seed + i.
    RunResult PlayRun();

    const Totals& totals() const;
    const RunTotals& runTotals() const;
    // Errors logged and rules broken so far, each with its battle's seed.
    const std::vector<std::string>& faults() const;
    // Warnings logged so far, by message, with how often each came.
    const std::map<std::string, int>& warnings() const;
    // The store file; reopen it once the player is gone (a temporary folder
    // goes with the player, so pass saveDir to look at it afterwards).
    std::filesystem::path storePath() const;

private:
    friend class RunPlayer;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace autoplay
