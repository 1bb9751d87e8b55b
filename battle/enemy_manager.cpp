/*
 * Builds the enemy line-up, marks its leader, starts the first turn and animates swaps. Init fills
 * the list that the lookups read; a swap exchanges positions and the isLeader flag but leaves the
 * list's order alone. Because of that, the leader is found by its flag, not by its index.
 */
#include "battle/enemy_manager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "battle/enemy.h"
#include "battle/flow_manager.h"
#include "battle/game_manager.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace {

// Quadratic Bezier from a to b bent towards c.
engine::Vec3 Bezier(float t, engine::Vec3 a, engine::Vec3 c, engine::Vec3 b) {
    // The weights add up to 1, so t = 0 gives a and t = 1 gives b. At t = 0.5 they are 0.25, 0.5
    // and 0.25, so a bend point 2 above the middle lifts the path by only 1.
    const float u = 1 - t;
    return a * (u * u) + c * (2 * u * t) + b * (t * t);
}

}  // namespace

std::vector<size_t> EnemyManager::SpawnPlaces(size_t count) {
    switch (count) {
        case 0:
            return {};
        case 1:
            return {0};
        case 2:
            // Two stand apart, with the leader at the front.
            return {0, 3};
        // Three places are enough, as Init passes on at most three profiles.
        default:
            return {0, 1, 2};
    }
}

void EnemyManager::Init(EnemyProfilePtr p1, EnemyProfilePtr p2, EnemyProfilePtr p3) {
    std::vector<EnemyProfilePtr> profiles;
    if (isTest) {
        if (testEnemyProfile.size() < 2)
            engine::Log::Warning("A test battle needs two test enemy profiles.");
        for (size_t i = 0; i < testEnemyProfile.size() && i < 2; ++i)
            if (testEnemyProfile[i]) profiles.push_back(testEnemyProfile[i]);
    } else {
        // Missing profiles are dropped before places are chosen: with only p1 and p3 present, p3
        // counts as the second of two and stands on place 3.
        for (EnemyProfilePtr* p : {&p1, &p2, &p3})
            if (*p) profiles.push_back(std::move(*p));
    }

    enemies.clear();
    const std::vector<size_t> places = SpawnPlaces(profiles.size());
    if (!profiles.empty() && !enemyTemplate) {
        engine::Log::Error("Enemy template is not assigned.");
    } else {
        for (size_t i = 0; i < profiles.size(); ++i) {
            Enemy* enemy = engine::Instantiate<Enemy>(enemyTemplate);
            if (!enemy) {
                engine::Log::Error("Enemy template has no Enemy.");
                continue;
            }
            // The place follows the profile's index, so a failed spawn leaves its place empty and
            // the others do not move up.
            const size_t place = places[i];
            if (place < spawnPositions.size() && spawnPositions[place])
                enemy->transform().SetPosition(spawnPositions[place]->transform().position());
            else
                engine::Log::Warning("Enemy spawn position " + std::to_string(place) +
                                     " is not assigned.");
            enemy->transform().SetLocalRotation(0);
            // Enemy::Init throws on a null profile; the filters above keep nulls out of the list.
            enemy->Init(CharacterData{profiles[i]});
            enemies.emplace_back(enemy);
        }
    }
    // If the first spawn failed, the first enemy that did spawn leads.
    if (!enemies.empty()) enemies.front()->isLeader = true;

    // Nothing rolls or acts under the tutorial: the player meets the battle as
    // it starts.
    if (GameManager::Instance && GameManager::Instance->TutorialOpen())
        StartRoutine(FirstTurnAfterTutorial());
    else if (FlowManager::Instance)
        FlowManager::Instance->RollDiceSetSwap();
}

engine::Routine EnemyManager::FirstTurnAfterTutorial() {
    // Having no GameManager counts as closed, so the wait cannot hang on a missing one.
    auto closed = [] { return !GameManager::Instance || !GameManager::Instance->TutorialOpen(); };
    co_await engine::WaitUntil(closed);
    if (FlowManager::Instance) FlowManager::Instance->RollDiceSetSwap();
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
    // Only the first enemy's immobility matters, and a dead one can still be moved. A null on
    // either side passes here and ends the routine at its first check.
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
        // A duration of zero or less finishes in one step instead of dividing by it.
        t += animationDuration > 0 ? engine::Time::deltaTime() / animationDuration : 1;
        // Either enemy may be gone after the frame's wait, so both are checked before they are
        // moved.
        if (!first || !second) co_return;
        // A long frame can push t past 1, say from 0.9 to 1.1; the clamp stops the path at its
        // end.
        first->transform().SetPosition(Bezier(std::min(t, 1.0f), p1, over, p2));
        second->transform().SetPosition(Bezier(std::min(t, 1.0f), p2, under, p1));
        co_await engine::NextFrame();
    }
    if (!first || !second) co_return;
    first->transform().SetPosition(p2);
    second->transform().SetPosition(p1);
    // The lead changes hands only on arrival. Until then the old leader keeps it, and a swap cut
    // short moves no lead.
    if (first->isLeader || second->isLeader) std::swap(first->isLeader, second->isLeader);
}
