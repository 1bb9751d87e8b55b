// The generator's answers to the squad marker, and what clearing leaves.
#include "run/map_generator.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/render/line_renderer.h"
#include "run/squad_controller.h"
#include "scenes/map_kit.h"
#include "support/app_fixture.h"

namespace {

using map_kit::Node;

// Checks on the real map scene how MapGenerator judges a move and finds a node's layer, and what
// ClearMap takes away. Node(layer, index) picks nodes from the generated map, whose links vary, so
// a test looks up linked and unlinked nodes at run time.
class MapGeneratorTest : public testing_support::AppFixture {};

TEST_F(MapGeneratorTest, AMoveIsValidOnlyAlongALinkIntoTheNextLayer) {
    map_kit::SaveFreshRun(store());
    OpenGameScene("Map");
    MapGenerator& gen = *map_kit::Generator();
    MapNode* from = Node(3, 0);
    MapNode* linked = from->connectedNodes.front().Get();
    // Stays null when the node links to the whole next layer; the check on it is then left out.
    MapNode* unlinked = nullptr;
    for (const auto& n : gen.mapLayers[4])
        if (!from->IsConnectedTo(n.Get())) unlinked = n.Get();
    EXPECT_TRUE(gen.IsValidMove(from, linked));
    EXPECT_FALSE(gen.IsValidMove(from, from));
    EXPECT_FALSE(gen.IsValidMove(from, Node(3, 1)));
    EXPECT_FALSE(gen.IsValidMove(from, Node(5, 0)));
    EXPECT_FALSE(gen.IsValidMove(from, Node(2, 0)));
    EXPECT_FALSE(gen.IsValidMove(linked, from));
    if (unlinked) {
        EXPECT_FALSE(gen.IsValidMove(from, unlinked));
    }
    EXPECT_FALSE(gen.IsValidMove(nullptr, linked));
    // A node linked by hand from two layers back is still no move.
    from->connectedNodes.emplace_back(*Node(5, 0));
    EXPECT_FALSE(gen.IsValidMove(from, Node(5, 0)));

    EXPECT_EQ(gen.GetLayerIndex(Node(7, 0)), 7);
    auto& stray = engine::GameObject::Create("Stray").AddComponent<MapNode>();
    EXPECT_EQ(gen.GetLayerIndex(&stray), -1);
    EXPECT_EQ(gen.GetLayerIndex(nullptr), -1);
}

TEST_F(MapGeneratorTest, ClearingRemovesTheNodesAndKeepsTheLines) {
    map_kit::SaveFreshRun(store());
    OpenGameScene("Map");
    MapGenerator& gen = *map_kit::Generator();
    const size_t lines = gen.gameObject().GetComponentsInChildren<engine::LineRenderer>().size();
    ASSERT_GT(lines, 0u);
    gen.ClearMap();
    // Lets the destroyed nodes leave the hierarchy before they are counted.
    RunFrames(1);
    EXPECT_TRUE(gen.mapLayers.empty());
    EXPECT_EQ(gen.GetStartNode(), nullptr);
    EXPECT_TRUE(gen.gameObject().GetComponentsInChildren<MapNode>().empty());
    EXPECT_EQ(gen.gameObject().GetComponentsInChildren<engine::LineRenderer>().size(), lines);

    // A map without nodes has no start: the marker says so and stays put.
    log.Clear();
    map_kit::Squad()->HandleMapReady();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Start node not found in MapGenerator!"), 1);
    EXPECT_EQ(map_kit::Squad()->currentNode.Get(), nullptr);
}

}  // namespace
