/*
 * Turns the map rules' plain data into node objects and connection lines, and answers questions
 * about them. When no saved map loads, nodes are made, linked by distance and then given the links
 * still missing; each step reads the objects the one before it left. A linking step copies the
 * objects into a MapLayout, lets the rules work on that copy and applies the links they return.
 * mapLayers ties the two sides together: a node's place in it is its layer and index in the rules.
 */
#include "run/map_generator.h"

#include <algorithm>

#include "core/run_state.h"
#include "engine/log.h"
#include "engine/render/line_renderer.h"
#include "engine/world.h"
#include "run/map_save_load_manager.h"
#include "run/squad_controller.h"

void MapGenerator::AddOnMapReady(void* owner, std::function<void()> handler) {
    onMapReady_.push_back({owner, std::move(handler)});
}

void MapGenerator::RemoveOnMapReady(void* owner) {
    // Takes out every handler registered under this owner, not just one.
    std::erase_if(onMapReady_, [owner](const Subscriber& s) { return s.owner == owner; });
}

void MapGenerator::Start() {
    // A saved record that is not a whole map is dropped by the loader, and a
    // new map takes its place.
    if (RunState::HasMapRecord() && MapSaveLoadManager::Instance &&
        MapSaveLoadManager::Instance->LoadMap())
        return;

    // The rules raise this count and stop placing treasures once it reaches the target, so a count
    // left from before would cost the new map treasures.
    currentTreasureCount = 0;
    targetTreasure = map_rules::DrawTargetTreasure();
    GenerateMap();
    ConnectNodes();
    EnsureConnectivity();

    // Runs over a copy, so a handler may add or remove subscribers without upsetting the loop; one
    // removed meanwhile is still called this time.
    auto subscribers = onMapReady_;
    for (auto& s : subscribers) s.handler();
    if (auto* squad = engine::FindObjectOfType<SquadController>()) squad->HandleMapReady();
    // Saved last, after the subscribers and the squad have dealt with the new map.
    if (MapSaveLoadManager::Instance) MapSaveLoadManager::Instance->SaveMap();
}

void MapGenerator::GenerateMap() {
    mapLayers.clear();
    MapLayout layout = map_rules::GenerateLayers({layerSpacing, nodeSpacing}, targetTreasure,
                                                 currentTreasureCount);
    for (const auto& layer : layout.layers) {
        std::vector<engine::Ref<MapNode>> nodes;
        for (const auto& node : layer) nodes.emplace_back(MakeNode(node.type, node.position));
        mapLayers.push_back(std::move(nodes));
    }
}

// An empty reference still takes a place, as a default node, so that indexes in the layout and in
// mapLayers stay the same.
MapLayout MapGenerator::Layout() const {
    MapLayout layout;
    for (size_t l = 0; l < mapLayers.size(); ++l) {
        std::vector<MapLayout::Node> layer;
        for (const auto& node : mapLayers[l]) {
            MapLayout::Node n;
            if (node) {
                n.type = node->nodeType;
                n.position = node->transform().position();
                if (l + 1 < mapLayers.size())
                    for (const auto& to : node->connectedNodes) {
                        const auto& next = mapLayers[l + 1];
                        // Object links become indexes: a link to the third node of the next layer
                        // is stored as 2. A target not found there is left out.
                        auto it = std::find_if(next.begin(), next.end(),
                                               [&](const auto& c) { return c.Get() == to.Get(); });
                        if (it != next.end())
                            n.links.push_back(static_cast<int>(it - next.begin()));
                    }
            }
            layer.push_back(std::move(n));
        }
        layout.layers.push_back(std::move(layer));
    }
    return layout;
}

// The indexes are used unchecked, so the links must come from a layout of the current mapLayers.
// Link {2, 0, 1} joins mapLayers[2][0] to mapLayers[3][1].
void MapGenerator::Apply(const std::vector<map_rules::Link>& links) {
    for (const auto& link : links) {
        MapNode* from =
            mapLayers[static_cast<size_t>(link.layer)][static_cast<size_t>(link.from)].Get();
        MapNode* to =
            mapLayers[static_cast<size_t>(link.layer + 1)][static_cast<size_t>(link.to)].Get();
        if (!from || !to) continue;
        from->connectedNodes.emplace_back(*to);
        DrawConnection(from->transform().position(), to->transform().position());
    }
}

void MapGenerator::ConnectNodes() {
    MapLayout layout = Layout();
    Apply(map_rules::ConnectByDistance(layout));
}

void MapGenerator::EnsureConnectivity() {
    // Taken afresh, because the rules must see the links ConnectNodes has applied to tell which
    // are missing.
    MapLayout layout = Layout();
    Apply(map_rules::EnsureConnectivity(layout));
}

void MapGenerator::DrawConnection(engine::Vec3 start, engine::Vec3 end) {
    auto& line = engine::GameObject::Create("ConnectionLine", &transform());
    auto& r = line.AddComponent<engine::LineRenderer>();
    // The end points are the nodes' world positions, so the line must not add its parent's
    // transform to them.
    r.useWorldSpace = true;
    r.SetPoints({start, end});
    r.width = lineWidth;
    r.color = lineColor;
    r.sortingLayerName = "Map";
    r.sortingOrder = 0;  // under the way walked
}

int MapGenerator::GetLayerIndex(const MapNode* node) const {
    if (!node) return -1;
    for (size_t l = 0; l < mapLayers.size(); ++l)
        for (const auto& n : mapLayers[l])
            if (n.Get() == node) return static_cast<int>(l);
    return -1;
}

bool MapGenerator::IsValidMove(const MapNode* current, const MapNode* candidate) const {
    if (!current || !candidate) return false;
    const int from = GetLayerIndex(current);
    // Without the test for a negative index, a current node that is not on the map (-1) would
    // count as standing just before layer 0. From layer 2 only layer 3 passes.
    if (from < 0 || GetLayerIndex(candidate) != from + 1) return false;
    return current->IsConnectedTo(candidate);
}

MapNode* MapGenerator::GetStartNode() const {
    if (mapLayers.empty() || mapLayers[0].empty()) return nullptr;
    return mapLayers[0][0].Get();
}

void MapGenerator::ClearMap() {
    for (auto& layer : mapLayers)
        for (auto& node : layer)
            if (node) engine::Destroy(&node->gameObject());
    // The lists go too, so that lookups such as GetStartNode find an empty map and not destroyed
    // nodes.
    mapLayers.clear();
}

const engine::Template& MapGenerator::TemplateFor(NodeType type) const {
    switch (type) {
        case NodeType::Start:
            return startNodeTemplate;
        case NodeType::Enemy:
            return enemyNodeTemplate;
        case NodeType::EliteEnemy:
            return eliteNodeTemplate;
        case NodeType::Shop:
            return shopNodeTemplate;
        case NodeType::Rest:
            return restNodeTemplate;
        case NodeType::Treasure:
            return treasureNodeTemplate;
        case NodeType::Boss:
            return bossNodeTemplate;
    }
    // Reached only by a value outside the cases above.
    return enemyNodeTemplate;
}

MapNode& MapGenerator::MakeNode(NodeType type, engine::Vec3 position) {
    const engine::Template& tmpl = TemplateFor(type);
    // With no template set, a bare object stands in, so the layer keeps its node count and
    // indexes.
    engine::GameObject& g = tmpl ? engine::Instantiate(tmpl, &transform())
                                 : engine::GameObject::Create("MapNode", &transform());
    g.transform().SetPosition(position);
    auto* node = g.GetComponent<MapNode>();
    // The rest of the code works through MapNode, so a template that lacks one is given it here.
    if (!node) node = &g.AddComponent<MapNode>();
    node->nodeType = type;
    return *node;
}
