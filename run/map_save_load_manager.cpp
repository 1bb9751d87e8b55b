/*
 * Turns the live map into a saved record and back. Record walks the generator's layers and finds
 * the squad's node and way by their indices, and SaveMap stores the result as JSON. LoadMap checks
 * the stored value first, then rebuilds the nodes, their links and the squad's place, in that
 * order. From there either an unwon battle on the squad's node loads the battle scene, or the map
 * is shown and a routine reopens an unfinished visit. Both ends return true; false means that no
 * map was rebuilt.
 */
#include "run/map_save_load_manager.h"

#include <optional>
#include <variant>

#include "core/battle_data.h"
#include "core/const_keys.h"
#include "core/level_manager.h"
#include "core/run_state.h"
#include "core/run_state_visits.h"
#include "engine/log.h"
#include "engine/world.h"
#include "run/event_manager.h"
#include "run/map_canvas.h"
#include "run/map_generator.h"
#include "run/shop_manager.h"
#include "run/squad_controller.h"
#include "ui/camera_pan_controller.h"

MapSaveData MapSaveLoadManager::Record() const {
    MapSaveData data;
    if (!mapGenerator) return data;
    const auto& layers = mapGenerator->mapLayers;
    for (size_t l = 0; l < layers.size(); ++l) {
        LayerData layer;
        for (size_t i = 0; i < layers[l].size(); ++i) {
            NodeData n;
            // An empty reference still gets an entry, with the default kind and position, so the
            // nodes after it keep their indices.
            if (const MapNode* node = layers[l][i].Get()) {
                n.nodeType = node->nodeType;
                n.position = node->transform().position();
            }
            n.layerIndex = static_cast<int>(l);
            n.nodeIndex = static_cast<int>(i);
            layer.nodes.push_back(n);
        }
        data.layers.push_back(std::move(layer));
    }
    const MapNode* current = squadController ? squadController->currentNode.Get() : nullptr;
    data.currentLayerIndex = mapGenerator->GetLayerIndex(current);
    // Stays -1 when the squad's node is in none of the layers.
    data.currentNodeIndex = -1;
    if (data.currentLayerIndex >= 0) {
        const auto& layer = layers[static_cast<size_t>(data.currentLayerIndex)];
        for (size_t i = 0; i < layer.size(); ++i)
            if (layer[i].Get() == current) data.currentNodeIndex = static_cast<int>(i);
    }
    if (squadController)
        for (const auto& node : squadController->walked) {
            // Entry k of the way must lie in layer k, because the record keeps only node indices
            // and the layer is implied by the place in the list. With nodes in layers 0, 1 and 3,
            // the third finds l = 3 against a size of 2, so only the first two are kept.
            const int l = mapGenerator->GetLayerIndex(node.Get());
            if (l != static_cast<int>(data.walked.size())) break;  // a gap: the rest is lost
            const auto& layer = layers[static_cast<size_t>(l)];
            for (size_t i = 0; i < layer.size(); ++i)
                if (layer[i] == node) data.walked.push_back(static_cast<int>(i));
        }
    return data;
}

void MapSaveLoadManager::SaveMap() {
    RunState::SaveMapRecord(Record().ToJson());
}

bool MapSaveLoadManager::LoadMap() {
    auto value = RunState::MapRecord();
    if (!value) {
        engine::Log::Error("No save data found!");
        return false;
    }
    if (!mapGenerator) return false;
    // The generator's own spacing goes in, since the saved positions are checked against the
    // layout it would make.
    auto read = MapSaveData::FromJson(
        *value, {mapGenerator->layerSpacing, mapGenerator->nodeSpacing});
    if (auto* why = std::get_if<std::string>(&read)) {
        // A damaged save is repaired like any other value the run state reads.
        engine::Log::Warning(std::string("Save key ") + ConstKeys::MAP_SAVE_DATA +
                             " holds no whole map (" + *why +
                             "); it is deleted and a new map is made");
        RunState::DeleteMapRecord();
        return false;
    }
    const MapSaveData& data = std::get<MapSaveData>(read);

    // Cleared only once the record has been read whole, so a refused one leaves the generator's
    // map untouched. The layers below are appended, so old ones would shift every index.
    mapGenerator->ClearMap();
    for (const auto& layer : data.layers) {
        std::vector<engine::Ref<MapNode>> nodes;
        for (const auto& n : layer.nodes)
            nodes.emplace_back(mapGenerator->MakeNode(n.nodeType, n.position));
        mapGenerator->mapLayers.push_back(std::move(nodes));
    }
    // Links are made only after all layers are in place, as the record holds none.
    mapGenerator->ConnectNodes();
    mapGenerator->EnsureConnectivity();

    // Indexed without a bounds check: FromJson has already refused a record with the squad off the
    // map.
    MapNode* current = mapGenerator
                           ->mapLayers[static_cast<size_t>(data.currentLayerIndex)]
                                      [static_cast<size_t>(data.currentNodeIndex)]
                           .Get();
    if (squadController) {
        // The way is refilled with the rebuilt nodes, entry l naming a node of layer l.
        squadController->walked.clear();
        for (size_t l = 0; l < data.walked.size(); ++l)
            squadController->walked.push_back(
                mapGenerator->mapLayers[l][static_cast<size_t>(data.walked[l])]);
        squadController->PlaceOn(current);
    }

    const bool won = RunState::BattleWon();
    const char* battle = current ? BattleKindOf(current->nodeType) : nullptr;
    // An event on a Treasure node may have started an elite battle; it counts
    // as that node's battle until it is won.
    if (current && current->nodeType == NodeType::Treasure && RunState::EventEliteBattle()) {
        // BattleKindOf gives null for Treasure, so this mark alone makes the node resume a battle.
        // Once won it is cleared, and the node counts as having no battle again.
        if (won)
            RunState::ClearEventEliteBattle();
        else
            battle = BattleData::BATTLE_ELITE;
    }
    if (!won && battle) {
        if (MapCanvas::Instance && MapCanvas::Instance->placeHolderImage)
            MapCanvas::Instance->placeHolderImage->SetActive(true);
        // Both values are set before the load, so they are in place when the battle scene starts.
        BattleData::battleStarted = true;
        BattleData::currentBattle = battle;
        LoadBattleScene();
        return true;
    }
    CenterCameraOnSquad();
    if (MapCanvas::Instance) MapCanvas::Instance->UpdateColors();
    if (squadController) squadController->MarkWay();
    StartRoutine(ReopenVisit(data.currentLayerIndex, data.currentNodeIndex));
    return true;
}

engine::Routine MapSaveLoadManager::ReopenVisit(int layer, int node) {
    co_await engine::NextFrame();
    const std::optional<RunState::Visit> visit = RunState::UnfinishedVisit();
    if (!visit) co_return;
    // Layer and node must both match, because a node index is unique only within its layer.
    if (visit->layer != layer || visit->node != node) {
        // Left behind by another node: nothing of it can be finished now.
        RunState::ClearVisit();
        co_return;
    }
    switch (visit->kind) {
        case RunState::Visit::Kind::Rest:
            if (MapCanvas::Instance) MapCanvas::Instance->ShowRest();
            break;
        case RunState::Visit::Kind::Shop:
            if (auto* shop = engine::FindObjectOfType<ShopManager>()) shop->ShowShop();
            break;
        case RunState::Visit::Kind::Event:
            if (auto* events = engine::FindObjectOfType<EventManager>()) events->ShowEventScreen();
            break;
    }
}

void MapSaveLoadManager::CenterCameraOnSquad() {
    if (!squadController) return;
    CameraPanController::CentreMainCameraOn(squadController->transform().position().x);
}

void MapSaveLoadManager::LoadBattleScene() {
    if (!LevelManager::Instance) return;
    // The loader still counts the way into this scene as running; this load
    // must start whatever it says.
    LevelManager::Instance->isLoading = false;
    LevelManager::Instance->LoadScene("Main", "CrossFade", 0);
}
