#pragma once
#include <set>
#include <string>
#include <vector>

#include "core/enemy_profile.h"
#include "engine/component.h"
#include "engine/singleton.h"

// Builds the battle at the scene's first frame: the squad with its cards, the
// enhancer bar, the enemies chosen for this kind of battle, the music, and the
// first turn. The choice is saved, so a battle restarted after the app closed
// meets the same enemies; enemies already met in the run are avoided.
class BattleManager : public engine::SceneSingleton<BattleManager> {
public:
    // The level 1 to 10 of a battle of that kind on map `run` (from 0).
    static int GetDifficulty(const std::string& kind, int run);
    // The enemies of a battle of level `difficulty`, the leader first: one for a
    // boss, two (or fewer, through the fallbacks) otherwise. Those drawn from the
    // not yet used records are marked as used.
    std::vector<EnemyProfilePtr> GetEnemyProfiles(int difficulty);
    // A uniformly drawn record of that level, or null when there is none.
    static EnemyProfilePtr GetEnemyFromLevel(const std::vector<EnemyProfilePtr>& profiles,
                                             int level);
    // The saved choice: the catalogue's records whose enemyId was saved, in
    // catalogue order. Empty when there is none or no id matches.
    static std::vector<EnemyProfilePtr> LoadCurrentBattleEnemies();
    // Saves the enemyIds in list order; an empty list saves nothing.
    static void SaveCurrentBattleEnemies(const std::vector<EnemyProfilePtr>& enemies);

    // Reads the run's used set from the store (the set-up does this first).
    void LoadUsedEnemies();
    void ResetUsedEnemies();
    // Object names of the enemy records already chosen in this run.
    const std::set<std::string>& usedEnemyProfileNames() const { return usedEnemyProfileNames_; }

protected:
    // Runs after the dice row's own first frame (it has an earlier order), as
    // the first turn rolls into that row.
    void Start() override;

private:
    void SaveUsedEnemies() const;
    // The catalogue's records not yet used in this run.
    std::vector<EnemyProfilePtr> Pool(const std::vector<EnemyProfilePtr>& catalogue) const;
    void MarkUsed(const EnemyProfilePtr& profile);

    std::set<std::string> usedEnemyProfileNames_;
};
