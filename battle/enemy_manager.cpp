#include "battle/enemy_manager.h"

#include <algorithm>
#include <utility>

#include "battle/enemy.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace {

// Quadratic Bezier from a to b bent towards c.
engine::Vec3 Bezier(float t, engine::Vec3 a, engine::Vec3 c, engine::Vec3 b) {
    const float u = 1 - t;
    return a * (u * u) + c * (2 * u * t) + b * (t * t);
}

}  // namespace

void EnemyManager::Awake() {
    if (Instance != nullptr && Instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void EnemyManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

std::vector<Enemy*> EnemyManager::GetAllEnemies() const {
    std::vector<Enemy*> living;
    for (const auto& enemy : enemies)
        if (enemy && !enemy->isDead) living.push_back(enemy.Get());
    return living;
}

Enemy* EnemyManager::GetEnemyLeader() const {
    for (const auto& enemy : enemies)
        if (enemy && enemy->isLeader) return enemy.Get();
    return nullptr;
}

void EnemyManager::SwapEnemy(Enemy* enemy1, Enemy* enemy2) {
    if (enemy1 && enemy1->immobile && !enemy1->isDead) return;
    if (!isActiveAndEnabled()) return;
    StartRoutine(SwapEnemyRoutine(enemy1, enemy2));
}

engine::Routine EnemyManager::SwapEnemyRoutine(engine::Ref<Enemy> first,
                                               engine::Ref<Enemy> second) {
    if (!first || !second) co_return;
    const engine::Vec3 p1 = first->transform().position();
    const engine::Vec3 p2 = second->transform().position();
    const engine::Vec3 middle = (p1 + p2) / 2;
    // The first goes over the top, the second underneath.
    const engine::Vec3 over = middle + engine::Vec3{0, 2, 0};
    const engine::Vec3 under = middle - engine::Vec3{0, 2, 0};
    float t = 0;
    while (t < 1) {
        t += animationDuration > 0 ? engine::Time::deltaTime() / animationDuration : 1;
        if (!first || !second) co_return;
        first->transform().SetPosition(Bezier(std::min(t, 1.0f), p1, over, p2));
        second->transform().SetPosition(Bezier(std::min(t, 1.0f), p2, under, p1));
        co_await engine::NextFrame();
    }
    if (!first || !second) co_return;
    first->transform().SetPosition(p2);
    second->transform().SetPosition(p1);
    if (first->isLeader || second->isLeader) std::swap(first->isLeader, second->isLeader);
}
