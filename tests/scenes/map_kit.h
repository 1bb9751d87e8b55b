#pragma once
// Helpers for tests that drive the "Map" scene: the keys a fresh run leaves,
// the scene's objects, and screen points of map nodes.
#include <gtest/gtest.h>

#include <string>

#include "core/battle_data.h"
#include "core/const_keys.h"
#include "core/economy_rules.h"
#include "core/level_manager.h"
#include "core/run_state_rewards.h"
#include "engine/camera.h"
#include "engine/save_store.h"
#include "engine/scene_manager.h"
#include "engine/world.h"
#include "run/map_generator.h"
#include "run/map_node.h"
#include "run/squad_controller.h"

namespace map_kit {

// What New Game and the selection screen's Start leave: no battle entered,
// and the run's keys in the store.
inline void SaveFreshRun(engine::SaveStore& store) {
    BattleData::battleStarted = false;
    store.Save(ConstKeys::RUN_STARTED, true);
    store.Save(ConstKeys::CURRENT_SQUAD, 0);
    store.Save(ConstKeys::CURRENT_SQUAD_LEVEL, 0);
    store.DeleteKey(ConstKeys::MAP_SAVE_DATA);
}

// What a won battle of `kind` leaves for the map (on the default store):
// the battle marked won and its rewards owed, none drawn yet.
inline void SaveWonBattle(engine::SaveStore& store, const char* kind) {
    BattleData::currentBattle = kind;
    BattleData::battleStarted = true;
    store.Save(ConstKeys::CURRENT_BATTLE_STATUS, true);
    RunState::SavePendingRewards(RunState::OwedRewards::ForVictory(
        kind, store.LoadBool(ConstKeys::CANNOT_UNLOCK_SMITH, false), kEconomy.bossRewardHealth));
}

inline MapGenerator* Generator() {
    return engine::FindObjectOfType<MapGenerator>();
}
inline SquadController* Squad() {
    return engine::FindObjectOfType<SquadController>();
}
inline std::string ActiveScene() {
    return engine::SceneManager::Instance().ActiveSceneName();
}

inline MapNode* Node(int layer, int index) {
    MapGenerator* gen = Generator();
    if (!gen || layer < 0 || layer >= static_cast<int>(gen->mapLayers.size())) return nullptr;
    const auto& l = gen->mapLayers[static_cast<size_t>(layer)];
    if (index < 0 || index >= static_cast<int>(l.size())) return nullptr;
    return l[static_cast<size_t>(index)].Get();
}

// Where a player taps to hit the node.
inline engine::Vec2 ScreenOf(const MapNode& node) {
    return engine::Camera::main()->WorldToScreenPoint(node.transform().position());
}

}  // namespace map_kit
