/*
 * Sets up a battle from the run's saved state: a saved enemy choice is used again, otherwise one
 * is drawn by level from the catalogue and saved. Draws try the records whose names are not in the
 * used set first, and turn to the whole catalogue when that falls short. Start loads the used set
 * before drawing and writes it back at its end; GetEnemyProfiles alone changes it only in memory.
 */
#include "battle/battle_manager.h"

#include <algorithm>

#include "battle/enemy_manager.h"
#include "battle/enhancer_manager.h"
#include "battle/game_manager.h"
#include "battle/player_manager.h"
#include "core/battle_data.h"
#include "core/battle_levels.h"
#include "core/game_instance.h"
#include "core/run_state.h"
#include "core/sound_manager.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/random.h"

namespace {

const std::vector<EnemyProfilePtr>& EnemyCatalogue() {
    // Gives the returned reference something lasting to point at when there is no GameInstance.
    static const std::vector<EnemyProfilePtr> kNone;
    return GameInstance::Instance ? GameInstance::Instance->EnemyDataList : kNone;
}

bool Contains(const std::vector<EnemyProfilePtr>& list, const EnemyProfilePtr& p) {
    return std::find(list.begin(), list.end(), p) != list.end();
}

// Null stands for an empty place in the line, as when the fallbacks found a single enemy.
EnemyProfilePtr At(const std::vector<EnemyProfilePtr>& list, size_t i) {
    return i < list.size() ? list[i] : nullptr;
}

}  // namespace

void BattleManager::Start() {
    // The run's totals and the battle status are the outcome keeper's, set at its creation.
    SoundManager* sounds = SoundManager::Instance;
    if (sounds) sounds->Stop("TitleMusic");
    // Needed before any draw, and also for the save at the end, which writes the whole set:
    // without the load, names from earlier battles would be lost.
    LoadUsedEnemies();

    if (PlayerManager::Instance) PlayerManager::Instance->Init();
    if (EnhancerManager::Instance) EnhancerManager::Instance->Init();

    const int run = RunState::CurrentRun();
    const std::string kind = BattleData::currentBattle;
    std::vector<EnemyProfilePtr> enemies = LoadCurrentBattleEnemies();
    // Also true when a choice was saved but none of its ids is in the catalogue; a new one is then
    // drawn and replaces it.
    if (enemies.empty()) {
        const int difficulty = GetDifficulty(kind, run);
        enemies = GetEnemyProfiles(difficulty);
        if (enemies.empty()) {
            // A battle without an enemy would count as won at its first turn.
            const std::string reason = "no enemy for a " + kind + " of level " +
                                       std::to_string(difficulty) + " in the enemy records";
            if (GameManager::Instance)
                GameManager::Instance->AbortBattle(reason);
            else
                engine::Log::Error("The battle cannot go on: " + reason);
            return;
        }
        SaveCurrentBattleEnemies(enemies);
    }

    EnemyManager* line = EnemyManager::Instance;
    if (kind == BattleData::BATTLE_BOSS) {
        if (sounds) sounds->Play("BossMusic");
        if (line) line->Init(At(enemies, 0), nullptr, nullptr);
    } else {
        if (sounds) sounds->Play(kind == BattleData::BATTLE_ELITE ? "EliteMusic" : "NormalMusic");
        if (line) line->Init(At(enemies, 0), At(enemies, 1), nullptr);
    }

    SaveUsedEnemies();
}

int BattleManager::GetDifficulty(const std::string& kind, int run) {
    const int won = RunState::BattlesFinished(BattleData::BATTLE_NORMAL);
    return BattleDifficulty(kind, run, won);
}

EnemyProfilePtr BattleManager::GetEnemyFromLevel(const std::vector<EnemyProfilePtr>& profiles,
                                                 int level) {
    std::vector<EnemyProfilePtr> ofLevel;
    for (const auto& p : profiles)
        if (p && p->level == level) ofLevel.push_back(p);
    // The index drawn below needs at least one entry.
    if (ofLevel.empty()) return nullptr;
    return ofLevel[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ofLevel.size())))];
}

std::vector<EnemyProfilePtr> BattleManager::Pool(
    const std::vector<EnemyProfilePtr>& catalogue) const {
    std::vector<EnemyProfilePtr> pool;
    // Matching is by name, so records that share a name are used up together.
    for (const auto& p : catalogue)
        if (p && !usedEnemyProfileNames_.contains(p->name)) pool.push_back(p);
    return pool;
}

void BattleManager::MarkUsed(const EnemyProfilePtr& profile) {
    // Reads through the pointer, so callers pass only a profile they have tested.
    usedEnemyProfileNames_.insert(profile->name);
}

std::vector<EnemyProfilePtr> BattleManager::GetEnemyProfiles(int difficulty) {
    const std::vector<EnemyProfilePtr>& catalogue = EnemyCatalogue();
    std::vector<EnemyProfilePtr> result;

    if (BattleData::currentBattle == BattleData::BATTLE_BOSS) {
        if (EnemyProfilePtr boss = GetEnemyFromLevel(Pool(catalogue), difficulty)) {
            MarkUsed(boss);
            return {boss};
        }
        // Met already in this run: a repeat beats a battle without a boss.
        if (EnemyProfilePtr boss = GetEnemyFromLevel(catalogue, difficulty)) return {boss};
        return {};
    }

    const std::vector<int> levels = BattleEnemyLevels(BattleData::currentBattle, difficulty);
    // Both entries are read without a size check, so BattleEnemyLevels must return at least two
    // levels for every kind except a boss.
    const int leaderLevel = levels[0];
    const int secondLevel = levels[1];
    if (EnemyProfilePtr a = GetEnemyFromLevel(Pool(catalogue), leaderLevel)) {
        result.push_back(a);
        MarkUsed(a);
    }
    // The pool is built anew after the leader was marked, so with two equal levels the same record
    // can't be drawn twice.
    if (EnemyProfilePtr b = GetEnemyFromLevel(Pool(catalogue), secondLevel)) {
        result.push_back(b);
        MarkUsed(b);
    }
    if (result.size() == 2) return result;

    // The pool ran dry: repeat enemies met before rather than fight fewer.
    if (result.empty())
        if (EnemyProfilePtr c = GetEnemyFromLevel(catalogue, leaderLevel)) result.push_back(c);
    if (result.size() == 1) {
        EnemyProfilePtr d = GetEnemyFromLevel(catalogue, secondLevel);
        // The draw is made once. If it lands on the enemy already chosen, the battle keeps that
        // one alone.
        if (d && !Contains(result, d)) result.push_back(d);
    }
    return result;
}

std::vector<EnemyProfilePtr> BattleManager::LoadCurrentBattleEnemies() {
    const auto saved = RunState::BattleEnemies();
    if (!saved) return {};
    std::vector<EnemyProfilePtr> enemies;
    for (const auto& p : EnemyCatalogue())
        if (p && std::find(saved->begin(), saved->end(), p->enemyId) != saved->end())
            enemies.push_back(p);
    return enemies;
}

void BattleManager::SaveCurrentBattleEnemies(const std::vector<EnemyProfilePtr>& enemies) {
    if (enemies.empty()) return;
    engine::StringList ids;
    for (const auto& p : enemies)
        if (p) ids.push_back(p->enemyId);
    RunState::SaveBattleEnemies(ids);
}

void BattleManager::LoadUsedEnemies() {
    const auto saved = RunState::UsedEnemies();
    usedEnemyProfileNames_ = std::set<std::string>(saved.begin(), saved.end());
}

void BattleManager::ResetUsedEnemies() {
    usedEnemyProfileNames_.clear();
    // Clearing memory alone would not last, as the next LoadUsedEnemies would bring the saved
    // names back.
    SaveUsedEnemies();
}

void BattleManager::SaveUsedEnemies() const {
    engine::StringList names(usedEnemyProfileNames_.begin(), usedEnemyProfileNames_.end());
    RunState::SaveUsedEnemies(names);
}
