#include "run/map_node.h"

#include "engine/game_object.h"

void MapNode::MarkReachable(bool on) {
    if (!reachableMark) return;
    reachableMark->gameObject().SetActive(on);
    // Its own gold, whatever the run's tint gave the node's sprites.
    reachableMark->color = {1.0f, 0.82f, 0.35f, 1};
}

bool MapNode::IsConnectedTo(const MapNode* node) const {
    if (!node) return false;
    for (const auto& n : connectedNodes)
        if (n.Get() == node) return true;
    return false;
}
