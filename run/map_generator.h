#pragma once
#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"
#include "run/map_layout.h"
#include "run/map_node.h"

// The map of the "Map" scene: at its first frame it rebuilds the saved map or
// generates a new one, and it answers the squad marker's questions. Every node
// and connection line is a child of its object.
class MapGenerator : public engine::Component {
public:
    // Set in the scene.
    engine::Template startNodeTemplate, enemyNodeTemplate, eliteNodeTemplate, shopNodeTemplate,
        restNodeTemplate, treasureNodeTemplate, bossNodeTemplate;
    // The look of the connection lines (our lines have a colour, no material).
    engine::Color lineColor{1, 1, 1, 1};
    float lineWidth = 0.3f;

    float layerSpacing = 3;
    float nodeSpacing = 2;
    static constexpr int TOTAL_LAYERS = map_rules::kTotalLayers;

    std::vector<std::vector<engine::Ref<MapNode>>> mapLayers;
    int targetTreasure = 0;
    int currentTreasureCount = 0;

    // Raised once after a new map has been generated.
    void AddOnMapReady(void* owner, std::function<void()> handler);
    void RemoveOnMapReady(void* owner);

    void GenerateMap();
    void ConnectNodes();
    void EnsureConnectivity();
    int GetLayerIndex(const MapNode* node) const;
    bool IsValidMove(const MapNode* current, const MapNode* candidate) const;
    MapNode* GetStartNode() const;
    void ClearMap();

    // The template for a node kind.
    const engine::Template& TemplateFor(NodeType type) const;
    // Makes a node object of `type` at `position` under this object.
    MapNode& MakeNode(NodeType type, engine::Vec3 position);
    // The node objects' kinds, positions and links as plain data.
    MapLayout Layout() const;

protected:
    void Start() override;

private:
    void DrawConnection(engine::Vec3 start, engine::Vec3 end);
    // Links the node objects as the rules added them, with one line each.
    void Apply(const std::vector<map_rules::Link>& links);

    struct Subscriber {
        void* owner;
        std::function<void()> handler;
    };
    std::vector<Subscriber> onMapReady_;
};
