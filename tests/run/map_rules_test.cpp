// The map's rules over plain data: the layer table, the Treasure count, the
// links, and reachability, over many seeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/random.h"
#include "run/map_layout.h"

namespace {

using Kind = NodeType;

// Which kinds each node of a layer may have, by the layer table.
bool KindAllowed(int layer, int node, Kind kind) {
    switch (layer) {
        case 0:
            return kind == Kind::Start;
        case 1:
        case 2:
            return kind == Kind::Enemy;
        case 3:
            return kind == (node == 1 ? Kind::Shop : Kind::Enemy);
        case 4:
            return node == 0 ? kind == Kind::Enemy
                             : (kind == Kind::Enemy || kind == Kind::Treasure);
        case 5:
        case 7:
            if (node == 0) return kind == Kind::EliteEnemy;
            if (node == 1) return kind == Kind::Shop;
            return kind == Kind::Enemy || kind == Kind::Treasure;
        case 6:
            return node == 0 ? kind == Kind::EliteEnemy
                             : (kind == Kind::Enemy || kind == Kind::Treasure);
        case 8:
            return kind == Kind::Rest;
        case 9:
            return kind == Kind::Boss;
    }
    return false;
}

// Every node reached from the start, by layer.
std::vector<std::vector<bool>> ReachedFromStart(const MapLayout& map) {
    std::vector<std::vector<bool>> reached;
    for (const auto& layer : map.layers) reached.emplace_back(layer.size(), false);
    reached[0][0] = true;
    for (size_t l = 0; l + 1 < map.layers.size(); ++l)
        for (size_t a = 0; a < map.layers[l].size(); ++a)
            if (reached[l][a])
                for (int b : map.layers[l][a].links) reached[l + 1][static_cast<size_t>(b)] = true;
    return reached;
}

// Every node from which the boss can be reached, by layer.
std::vector<std::vector<bool>> ReachingBoss(const MapLayout& map) {
    std::vector<std::vector<bool>> reaches;
    for (const auto& layer : map.layers) reaches.emplace_back(layer.size(), false);
    reaches.back()[0] = true;
    for (size_t l = map.layers.size() - 1; l-- > 0;)
        for (size_t a = 0; a < map.layers[l].size(); ++a)
            for (int b : map.layers[l][a].links)
                if (reaches[l + 1][static_cast<size_t>(b)]) reaches[l][a] = true;
    return reaches;
}

TEST(MapRules, EveryMapOfAThousandSeedsKeepsTheLayerTableLinksAndPaths) {
    for (std::uint64_t seed = 1; seed <= 1000; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::Random::Seed(seed);
        const int target = map_rules::DrawTargetTreasure();
        ASSERT_TRUE(target == 2 || target == 3);
        int treasureCount = 0;
        MapLayout map = map_rules::GenerateLayers({}, target, treasureCount);
        map_rules::ConnectByDistance(map);
        map_rules::EnsureConnectivity(map);

        ASSERT_EQ(map.layers.size(), 10u);
        int treasures = 0;
        for (int l = 0; l < 10; ++l) {
            const auto& layer = map.layers[static_cast<size_t>(l)];
            const int n = static_cast<int>(layer.size());
            if (l == 0 || l == 9)
                ASSERT_EQ(n, 1) << "layer " << l;
            else
                ASSERT_TRUE(n >= 2 && n <= 4) << "layer " << l << " has " << n;
            for (int i = 0; i < n; ++i) {
                const auto& node = layer[static_cast<size_t>(i)];
                EXPECT_TRUE(KindAllowed(l, i, node.type))
                    << "layer " << l << " node " << i << " kind " << static_cast<int>(node.type);
                treasures += node.type == Kind::Treasure;
                // Layers from left to right, each centred on 0, node 0 on top.
                EXPECT_EQ(node.position.x, 3.0f * static_cast<float>(l));
                EXPECT_EQ(node.position.y,
                          static_cast<float>(n - 1) - 2.0f * static_cast<float>(i));
                // Links only into the next layer, each once.
                std::vector<int> links = node.links;
                std::sort(links.begin(), links.end());
                EXPECT_EQ(std::adjacent_find(links.begin(), links.end()), links.end());
                if (l == 9) {
                    EXPECT_TRUE(links.empty());
                }
                for (int b : links) {
                    ASSERT_LT(l, 9);
                    EXPECT_TRUE(b >= 0 && b < static_cast<int>(
                                                  map.layers[static_cast<size_t>(l) + 1].size()));
                }
            }
        }
        EXPECT_EQ(treasures, treasureCount);
        EXPECT_GE(treasures, 2);
        EXPECT_LE(treasures, target);

        const auto reached = ReachedFromStart(map);
        const auto reaches = ReachingBoss(map);
        for (size_t l = 0; l < map.layers.size(); ++l)
            for (size_t i = 0; i < map.layers[l].size(); ++i) {
                EXPECT_TRUE(reached[l][i]) << "layer " << l << " node " << i << " unreachable";
                EXPECT_TRUE(reaches[l][i]) << "layer " << l << " node " << i << " is a dead end";
            }
        if (HasFailure()) return;  // one seed's story is enough
    }
}

// Hand-made layouts: which links distance gives, and which the passes add.
MapLayout Layers(const std::vector<std::vector<float>>& heights) {
    MapLayout map;
    for (size_t l = 0; l < heights.size(); ++l) {
        std::vector<MapLayout::Node> layer;
        for (float y : heights[l]) {
            MapLayout::Node n;
            n.position = {3.0f * static_cast<float>(l), y, 0};
            layer.push_back(n);
        }
        map.layers.push_back(layer);
    }
    return map;
}

TEST(MapRules, LinksByDistanceNeverReachThreeApartAndAlwaysReachOne) {
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        engine::Random::Seed(seed);
        MapLayout map = Layers({{3, 1, -1, -3}, {3, 1, -1, -3}});
        map_rules::ConnectByDistance(map);
        for (int a = 0; a < 4; ++a)
            for (int b = 0; b < 4; ++b) {
                const float d = std::fabs(map.layers[0][static_cast<size_t>(a)].position.y -
                                          map.layers[1][static_cast<size_t>(b)].position.y);
                if (d <= 1) {
                    EXPECT_TRUE(map.Linked(0, a, b)) << a << "->" << b;
                }
                if (d >= 3) {
                    EXPECT_FALSE(map.Linked(0, a, b)) << a << "->" << b;
                }
            }
    }
}

TEST(MapRules, MissingLinksComeFromOrGoToNodeZero) {
    engine::Random::Seed(1);
    // The start at 0 and a layer at 2, 0, -2: distance links the middle, the
    // entering pass the top and bottom, always from node 0 of the layer before.
    MapLayout map = Layers({{0}, {2, 0, -2}, {6, -6}});
    map_rules::ConnectByDistance(map);
    // Force the case whatever the radius drew: 2 may be linked by distance.
    map.layers[0][0].links = {1};
    for (auto& n : map.layers[1]) n.links.clear();
    auto added = map_rules::EnsureConnectivity(map);
    EXPECT_EQ(map.layers[0][0].links, (std::vector<int>{1, 0, 2}));
    // Nothing of layer 2 is entered by distance: both come from node 0 of
    // layer 1, and the two others leave through node 0 of layer 2.
    EXPECT_EQ(map.layers[1][0].links, (std::vector<int>{0, 1}));
    EXPECT_EQ(map.layers[1][1].links, (std::vector<int>{0}));
    EXPECT_EQ(map.layers[1][2].links, (std::vector<int>{0}));
    EXPECT_EQ(added.size(), 6u);
}

}  // namespace
