#pragma once
#include <vector>

#include "engine/math.h"
#include "run/node_type.h"

// The map as plain data: what the generator decides and the node objects show.
// Layer 0 is the start, the last layer the boss; node 0 of a layer is its top
// node. Links go from a node to nodes of the next layer, by index there.
struct MapLayout {
    struct Node {
        NodeType type = NodeType::Enemy;
        engine::Vec3 position;
        std::vector<int> links;  // indexes into the next layer, each listed once
    };
    std::vector<std::vector<Node>> layers;

    int NodeCount() const;
    // Whether node `b` of layer `layer + 1` is linked from node `a` of `layer`.
    bool Linked(int layer, int a, int b) const;
};

// The map's rules, on the rules' random stream (engine::Random). The
// generator component runs the same functions over its node objects.
namespace map_rules {

inline constexpr int kTotalLayers = 10;

struct Spacing {
    float layer = 3;  // horizontal distance between two layers
    float node = 2;   // vertical distance between two nodes of a layer
};

// The nodes a layer holds: one at the start and the boss, 2 to 4 between.
inline constexpr int kMinLayerNodes = 2, kMaxLayerNodes = 4;

// Whether `p` lies on the map the generator lays out with `spacing`, with a
// spacing's margin around it.
bool OnTheMap(engine::Vec3 p, Spacing spacing);

// The most Treasure nodes a new map may hold: 2 or 3.
int DrawTargetTreasure();

// Ten layers of nodes with their kinds and positions, no links. Raises
// `treasureCount` for each Treasure made.
MapLayout GenerateLayers(Spacing spacing, int targetTreasure, int& treasureCount);

// A new link from node `from` of `layer` to node `to` of `layer + 1`.
struct Link {
    int layer, from, to;
};

// Links each pair of neighbouring layers by vertical distance (one radius
// drawn from 1 to 2 per pair); returns the links added, in the order added.
std::vector<Link> ConnectByDistance(MapLayout& map);

// Adds the links without which a node cannot be entered or left, always from
// or to node 0 of the neighbouring layer; returns them in the order added.
std::vector<Link> EnsureConnectivity(MapLayout& map);

// A whole new map: layers, links by distance, missing links.
MapLayout GenerateMap(Spacing spacing = {});

}  // namespace map_rules
