/*
 * Decides the map as plain data: how many nodes a layer holds, their kinds and places, and the
 * links between neighbouring layers. Layers are made first, then nodes at similar heights are
 * linked, then the gaps are filled, which depends on the links already present. Both linking steps
 * change the map and also return what they added, so that a caller with node objects can repeat
 * just those links. The random draws share one stream, so adding or moving one changes the results
 * of those after it.
 */
#include "run/map_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/random.h"

int MapLayout::NodeCount() const {
    int n = 0;
    for (const auto& layer : layers) n += static_cast<int>(layer.size());
    return n;
}

bool MapLayout::Linked(int layer, int a, int b) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return false;
    const auto& nodes = layers[static_cast<size_t>(layer)];
    if (a < 0 || a >= static_cast<int>(nodes.size())) return false;
    const auto& links = nodes[static_cast<size_t>(a)].links;
    // `b` needs no range check: an index the next layer lacks is simply not among the links.
    return std::find(links.begin(), links.end(), b) != links.end();
}

namespace map_rules {

namespace {

// The first rule that applies gives the kind.
NodeType KindOf(int layer, int node, int count, int targetTreasure, int& treasureCount) {
    if (layer == kTotalLayers - 1) return NodeType::Boss;
    if (layer == kTotalLayers - 2) return NodeType::Rest;
    if (layer == 0) return NodeType::Start;
    // In layer 5 node 0 is an elite, node 1 a shop, and only nodes from 2 on can be treasures.
    if (node == 0) return layer <= 4 ? NodeType::Enemy : NodeType::EliteEnemy;
    if (node == 1 && (layer == 3 || layer == 5 || layer == 7)) return NodeType::Shop;
    if (layer >= 4 && layer <= 7 && treasureCount < targetTreasure) {
        // Drawn for the last node as well, though its result is not needed there, so every node
        // that gets here uses one draw.
        float v = engine::Random::Value();
        // The last node takes a treasure for certain while the target is unmet. Layers 4 and 6
        // have no shop and at least two nodes, so a target of 2 is always reached; 3 is not
        // guaranteed.
        if (node == count - 1 || v < 0.5f) {
            ++treasureCount;
            return NodeType::Treasure;
        }
    }
    return NodeType::Enemy;
}

void AddLink(MapLayout& map, int layer, int from, int to, std::vector<Link>& added) {
    map.layers[static_cast<size_t>(layer)][static_cast<size_t>(from)].links.push_back(to);
    added.push_back({layer, from, to});
}

}  // namespace

bool OnTheMap(engine::Vec3 p, Spacing spacing) {
    // With spacings 3 and 2, x may run from -3 to 30, y from -7 to 7 and z from -3 to 3. The last
    // layer stands at x 27, so the right limit already includes its margin.
    const float right = static_cast<float>(kTotalLayers) * spacing.layer;
    const float half = static_cast<float>(kMaxLayerNodes) * spacing.node / 2;
    const float margin = std::max(spacing.layer, spacing.node);
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) &&
           p.x >= -margin && p.x <= right && std::fabs(p.y) <= half + margin &&
           std::fabs(p.z) <= margin;
}

int DrawTargetTreasure() {
    // The upper bound is excluded, hence 2 or 3.
    return engine::Random::Range(2, 4);
}

MapLayout GenerateLayers(Spacing spacing, int targetTreasure, int& treasureCount) {
    MapLayout map;
    for (int j = 0; j < kTotalLayers; ++j) {
        const bool single = j == 0 || j == kTotalLayers - 1;
        const int count = single ? 1 : engine::Random::Range(kMinLayerNodes, kMaxLayerNodes + 1);
        std::vector<MapLayout::Node> layer;
        for (int i = 0; i < count; ++i) {
            MapLayout::Node node;
            // Centres the layer on y 0 with node 0 on top: four nodes at spacing 2 stand at 3, 1,
            // -1 and -3.
            node.position = {static_cast<float>(j) * spacing.layer,
                             static_cast<float>(count - 1) * spacing.node / 2 -
                                 static_cast<float>(i) * spacing.node,
                             0};
            node.type = KindOf(j, i, count, targetTreasure, treasureCount);
            layer.push_back(node);
        }
        map.layers.push_back(std::move(layer));
    }
    return map;
}

std::vector<Link> ConnectByDistance(MapLayout& map) {
    std::vector<Link> added;
    const int layers = static_cast<int>(map.layers.size());
    for (int l = 0; l + 1 < layers; ++l) {
        // One radius serves all nodes of the pair. With 1.5, a node at y 1 links to next nodes at
        // 2 and 0 but not to one at -2, which is 3 away.
        const float r = engine::Random::Range(1.0f, 2.0f);
        // Stays valid while links are added, since AddLink never changes the number of layers or
        // nodes.
        const auto& next = map.layers[static_cast<size_t>(l + 1)];
        const int count = static_cast<int>(map.layers[static_cast<size_t>(l)].size());
        for (int a = 0; a < count; ++a)
            for (int b = 0; b < static_cast<int>(next.size()); ++b) {
                const float ya =
                    map.layers[static_cast<size_t>(l)][static_cast<size_t>(a)].position.y;
                if (std::fabs(ya - next[static_cast<size_t>(b)].position.y) <= r &&
                    !map.Linked(l, a, b))
                    AddLink(map, l, a, b, added);
            }
    }
    return added;
}

std::vector<Link> EnsureConnectivity(MapLayout& map) {
    std::vector<Link> added;
    const int layers = static_cast<int>(map.layers.size());
    // Entering: every node but the start is linked from the layer before it.
    for (int l = 1; l < layers; ++l) {
        const auto& prev = map.layers[static_cast<size_t>(l - 1)];
        if (prev.empty()) continue;
        for (int b = 0; b < static_cast<int>(map.layers[static_cast<size_t>(l)].size()); ++b) {
            bool entered = false;
            for (int a = 0; a < static_cast<int>(prev.size()) && !entered; ++a)
                entered = map.Linked(l - 1, a, b);
            // At spacing 2 the start at y 0 cannot reach a node at 3 even with the largest radius,
            // 2, so that node gets its link here.
            if (!entered) AddLink(map, l - 1, 0, b, added);
        }
    }
    // Leaving: every node but the boss links into the layer after it.
    for (int l = 0; l + 1 < layers; ++l) {
        // Node 0 must exist to be linked to. This pass comes second, so nodes that gained a link
        // above are not given another.
        if (map.layers[static_cast<size_t>(l + 1)].empty()) continue;
        auto& nodes = map.layers[static_cast<size_t>(l)];
        for (int a = 0; a < static_cast<int>(nodes.size()); ++a)
            if (nodes[static_cast<size_t>(a)].links.empty()) AddLink(map, l, a, 0, added);
    }
    return added;
}

MapLayout GenerateMap(Spacing spacing) {
    int treasureCount = 0;
    MapLayout map = GenerateLayers(spacing, DrawTargetTreasure(), treasureCount);
    ConnectByDistance(map);
    EnsureConnectivity(map);
    return map;
}

}  // namespace map_rules
