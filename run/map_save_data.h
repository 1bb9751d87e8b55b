#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

#include "engine/math.h"
#include "run/map_layout.h"
#include "run/node_type.h"

// The saved map record, kept whole under "MapSaveData": every node's kind and
// position, the squad's node and the way it walked there. It holds no links;
// loading recomputes them.
struct NodeData {
    NodeType nodeType = NodeType::Enemy;
    engine::Vec3 position;
    int layerIndex = 0;
    int nodeIndex = 0;
};

struct LayerData {
    std::vector<NodeData> nodes;
};

struct MapSaveData {
    std::vector<LayerData> layers;
    int currentLayerIndex = 0;
    int currentNodeIndex = 0;
    // The node the squad crossed in each layer before its own, from the start.
    // Optional in the record: an older one, or one that does not fit the map,
    // reads as no way walked.
    std::vector<int> walked;

    // The record of a map made by the rules, the squad on (layer, node).
    static MapSaveData Of(const MapLayout& layout, int layer = 0, int node = 0);

    nlohmann::json ToJson() const;

    // The record read back, or why the value does not describe a whole map
    // (no layers, an index out of place, an unknown kind, a position that is not
    // a number, the squad off the map) or not one the rules make (layers or node
    // counts off the layer table, a node off the map laid out with `spacing`).
    using ReadResult = std::variant<MapSaveData, std::string>;
    static ReadResult FromJson(const nlohmann::json& value, map_rules::Spacing spacing = {});
};
