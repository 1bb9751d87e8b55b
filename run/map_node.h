#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "run/node_type.h"

// One node of the map, made from the template of its kind. The template gives
// its sprites and the collider through which a click finds it.
class MapNode : public engine::Component {
public:
    NodeType nodeType = NodeType::Enemy;
    // Nodes of the next layer the squad can move to from here; each once.
    std::vector<engine::Ref<MapNode>> connectedNodes;

    // Set in the template: the light behind the badge of a node the squad can walk to.
    engine::Ref<engine::SpriteRenderer> reachableMark;

    bool IsConnectedTo(const MapNode* node) const;
    void MarkReachable(bool on);
};
