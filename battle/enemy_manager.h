#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"

class Enemy;

// The enemy line-up: every spawned enemy, the living ones and the leader, and
// the enemies' own swaps.
class EnemyManager : public engine::Component {
public:
    static inline EnemyManager* Instance = nullptr;

    float animationDuration = 1.0f;  // seconds a swap takes
    // Every spawned enemy in spawn order, the dead included.
    std::vector<engine::Ref<Enemy>> enemies;

    // The living enemies, in spawn order.
    std::vector<Enemy*> GetAllEnemies() const;
    // The first that leads, dead or alive; null when none does.
    Enemy* GetEnemyLeader() const;
    // The two change places, and the lead when either has it. An immobile
    // living `enemy1` stays put.
    void SwapEnemy(Enemy* enemy1, Enemy* enemy2);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine SwapEnemyRoutine(engine::Ref<Enemy> first, engine::Ref<Enemy> second);
};
