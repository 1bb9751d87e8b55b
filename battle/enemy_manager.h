#pragma once
#include <vector>

#include "core/enemy_profile.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/singleton.h"

class Enemy;

// The enemy line-up: every spawned enemy, the living ones and the leader, and
// the enemies' own swaps.
class EnemyManager : public engine::SceneSingleton<EnemyManager> {
public:
    // Scene values.
    engine::Template enemyTemplate;
    // At least four places: three enemies stand on 0, 1, 2; two on 0 and 3; one on 0.
    std::vector<engine::Ref<engine::GameObject>> spawnPositions;
    float animationDuration = 1.0f;  // seconds a swap takes
    // A test battle meets the first two of these.
    std::vector<EnemyProfilePtr> testEnemyProfile;
    bool isTest = false;

    // Every spawned enemy in spawn order, the dead included.
    std::vector<engine::Ref<Enemy>> enemies;

    // Spawns the present profiles (the first two test profiles in a test battle)
    // on their places, the first leading, then starts the first turn (once the
    // first battle's tutorial is closed).
    void Init(EnemyProfilePtr p1, EnemyProfilePtr p2, EnemyProfilePtr p3);
    // The spawnPositions indexes a line-up of `count` enemies stands on.
    static std::vector<size_t> SpawnPlaces(size_t count);

    // The living enemies, in spawn order.
    std::vector<Enemy*> GetAllEnemies() const;
    // The first that leads, dead or alive; null when none does.
    Enemy* GetEnemyLeader() const;
    // The two change places, and the lead when either has it. An immobile
    // living `enemy1` stays put.
    void SwapEnemy(Enemy* enemy1, Enemy* enemy2);

private:
    engine::Routine FirstTurnAfterTutorial();
    engine::Routine SwapEnemyRoutine(engine::Ref<Enemy> first, engine::Ref<Enemy> second);
};
